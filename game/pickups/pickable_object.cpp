/*
 * Turns a runner's touch into a single pick-up. OnTriggerEnter decides by controllerId (1 a rival,
 * 0 the player) whether the touch counts, Take plays the effects and passes the id to the outfit,
 * and HideLater removes the item from view. The flag active is set before Take and not cleared
 * here, so a later touch returns at once.
 */
#include "game/pickups/pickable_object.h"

#include "game/common/animator_parameters.h"
#include "game/common/show.h"
#include "game/common/tags.h"
#include "game/common/ui_controller.h"
#include "game/pickups/clothes_organizer.h"
#include "game/pickups/pick_ups_bar.h"
#include "game/runners/controller_player.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace game {

// Awake reads these flags, so the kind has to be set before it runs for an obstacle's record to be
// dropped.
void PickableObject::SetKind(const PickableKind& kind) {
    id = kind.id;
    isObstacle = kind.isObstacle;
    isCopterEffect = kind.isCopterEffect;
    isPuddle = kind.isPuddle;
}

void PickableObject::Awake() {
    if (!isObstacle) anim = GetComponent<engine::Animator>();
    // Obstacles and flight pick-ups carry the record for the generators and
    // the bar only; the object and its other behaviours stay.
    if ((isObstacle && !isPuddle) || isCopterEffect) engine::Destroy(this);
}

void PickableObject::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::kBridge) || active) return;
    auto* runner = other->gameObject()->GetComponent<Controller>();
    if (!runner) return;
    if (runner->controllerId == 1) {
        // Returns before active is set, so the puddle stays ready for the player.
        if (id == kMudPuddle) return;  // rivals run through mud untouched
        if (id == kBouquet) runner->isBouqetCollected = true;
        active = true;
        Take(runner);
    } else if (runner->controllerId == 0) {
        active = true;
        if (id == kBouquet) runner->isBouqetCollected = true;
        Take(runner);
        if (auto* player = runner->GetComponent<ControllerPlayer>()) {
            if (id == kHeels) {
                SetShown(player->shoeParticle, true);
                player->isShoeCollected = true;
            }
            // The result screen's boost counts the marked slots.
            if (auto* ui = engine::FindObjectOfType<UIController>(); ui && ui->pickUpsBar)
                ui->pickUpsBar->RefreshBar(this);
        }
    }
    // A controllerId other than 0 or 1 leaves active false, and the item stays on the track.
    if (active) StartSequence(HideLater());
}

void PickableObject::Take(Controller* runner) {
    if (smokeParticle) {
        // Detached first, because the item is hidden a second later and would take a child puff
        // with it.
        smokeParticle->transform()->SetParent(nullptr, true);
        SetShown(smokeParticle, true);
    }
    if (!isObstacle && anim) anim->SetTrigger(anim_params::kClose);
    if (auto* clothes = runner->GetComponent<ClothesOrganizer>()) clothes->SetClothes(id);
}

engine::Sequence PickableObject::HideLater() {
    // Hiding the item without this wait would cut off the close animation that Take triggers.
    co_await engine::WaitSeconds{kHideDelay};
    if (id != kMudPuddle) SetShown(gameObject(), false);
}

}  // namespace game
