/*
 * Handles a diamond's pick-up by contact and its attachment to a target. Both release the burst
 * first; contact then destroys the diamond, while Activate keeps it and sets the flag that turns
 * later contacts away.
 */
#include "game/pickups/diamond.h"

#include "game/camera/simple_follow_cam.h"
#include "game/common/level_context.h"
#include "game/common/show.h"
#include "game/common/tags.h"
#include "game/common/ui_controller.h"
#include "game/pickups/item_collector.h"
#include "game/runners/controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace game {

void Diamond::OnEnable() {
    simpleFollowCam = engine::FindObjectOfType<SimpleFollowCam>();
    if (simpleFollowCam) target = simpleFollowCam->diamondTarget;
    uIController = engine::FindObjectOfType<UIController>();
}

void Diamond::ReleaseBurst() {
    if (!particleEffect || particleEffect->destroyed()) return;
    // Detached, the burst plays on after the diamond is gone.
    particleEffect->transform()->SetParent(nullptr, true);
    SetShown(particleEffect, true);
}

void Diamond::OnTriggerEnter(engine::Collider* other) {
    if (!other || active) return;
    engine::GameObject* o = other->gameObject();
    // The tag and the Controller must sit on the same object as the touching collider.
    if (!o->CompareTag(tags::kBridge)) return;
    auto* runner = o->GetComponent<Controller>();
    if (!runner || runner->IsRival()) return;
    ReleaseBurst();
    auto* level = engine::FindObjectOfType<LevelContext>();
    // Without a level or a wallet the diamond is still removed, just not counted.
    if (ItemCollector* wallet = level ? level->Collector() : nullptr) wallet->AddDiamond(1);
    engine::Destroy(gameObject());
}

void Diamond::Activate(engine::Transform* _target) {
    // Released before the re-parenting, so the burst stays at the pick-up spot instead of
    // travelling with the diamond.
    ReleaseBurst();
    target = _target;
    transform()->SetParent(_target, true);
    gameObject()->layer = 0;
    active = true;
}

}  // namespace game
