/*
 * Finds its own body and collider when enabled, then reacts to the player's bride with a
 * vibration, the hit animation and the slowdown before its physics changes.
 */
#include "game/runners/obstacle_controller.h"

#include "game/common/animator_parameters.h"
#include "game/common/tags.h"
#include "game/common/ui_controller.h"
#include "game/runners/controller.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "platform/sdk/haptics.h"

namespace game {

void ObstacleController::OnEnable() {
    rb = GetComponent<engine::Rigidbody>();
    col = GetComponent<engine::Collider>();
    uIController = engine::FindObjectOfType<UIController>();
}

void ObstacleController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::kBridge) || active) return;
    // The tag alone is not enough: the object must also carry the Controller. Rivals are turned
    // away before anything changes, so the obstacle is still waiting for the player.
    auto* runner = other->gameObject()->GetComponent<Controller>();
    if (!runner || runner->IsRival()) return;
    if (uIController && uIController->haptic) uIController->haptic->PlaySuccess();
    if (runner->animator) runner->animator->SetTrigger(anim_params::kObstacleHit);
    runner->SetSlowObstacle();
    if (col) col->isTrigger = false;
    if (rb) rb->isKinematic = false;
}

}  // namespace game
