/*
 * Handles the player's touch on a wing pick-up, once per pick-up: report, animation, wings and
 * speed. CopterEffect only looks up its references.
 */
#include "game/pickups/wing_pick_up.h"

#include "game/common/animator_parameters.h"
#include "game/common/show.h"
#include "game/common/tags.h"
#include "game/common/ui_controller.h"
#include "game/pickups/clothes_organizer.h"
#include "game/pickups/outfit_events.h"
#include "game/runners/controller.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace game {

void WingPickUp::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::kBridge) || active) return;
    auto* runner = other->gameObject()->GetComponent<Controller>();
    // Checked before active is set, so a rival running through leaves the wings for the player.
    if (!runner || runner->controllerId != 0) return;
    active = true;
    // The word is written out here because ItemName has no entry for wings.
    OutfitEvents().Invoke({"picked", "wings"});
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger(anim_params::kClose);
    if (auto* clothes = runner->GetComponent<ClothesOrganizer>()) SetShown(clothes->wearParticle, true);
    SetShown(wings, true);
    // No hold: she keeps 17 until a speed event's hold or the fever speed sets her back.
    runner->currentSpeed = kWingSpeed;
}

void CopterEffect::OnEnable() {
    // Both references are looked up again at each enable; uIController is null when no
    // UIController is found.
    anim = GetComponent<engine::Animator>();
    uIController = engine::FindObjectOfType<UIController>();
}

}  // namespace game
