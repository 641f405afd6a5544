/*
 * Answers the first contact of the player's bride outside fever, in a way chosen by obstacleType.
 * The stack and the shredder slow her, turn solid and throw their parts through ThrowParts; the
 * third kind stops her and plays its animations. The closing line of the contact marks the
 * obstacle as used, while contacts that return early leave it armed.
 */
#include "game/runners/obstacle_controller_force.h"

#include "game/common/animator_parameters.h"
#include "game/common/level_context.h"
#include "game/common/tags.h"
#include "game/common/ui_controller.h"
#include "game/runners/controller_player.h"
#include "game/runners/power_up_hooks.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "platform/sdk/haptics.h"

namespace game {

using engine::Vector3;

void ObstacleControllerForce::OnEnable() { uIController = engine::FindObjectOfType<UIController>(); }

void ObstacleControllerForce::Start() {
    feverController = engine::FindObjectOfType<FeverHooks>();
    levelController = engine::FindObjectOfType<LevelContext>();
    player_ = engine::FindObjectOfType<ControllerPlayer>();
}

void ObstacleControllerForce::FixedUpdate() {
    // The bride is looked up once, in Start, so each step checks that she has not been destroyed
    // since.
    if (obstacleType != ObstacleType::MIL || !player_ || player_->destroyed()) return;
    transform()->LookAt(player_->transform()->position(), Vector3::up());
}

void ObstacleControllerForce::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::kBridge) || active) return;
    auto* runner = other->gameObject()->GetComponent<Controller>();
    if (!runner || runner->IsRival()) return;
    // Returning before active is set keeps the obstacle armed: a new contact after fever still
    // hits her.
    if (feverController && feverController->FeverRunning()) return;  // she passes through in fever
    if (uIController && uIController->haptic) uIController->haptic->PlaySuccess();
    switch (obstacleType) {
        case ObstacleType::Rigidbody:
            // Switched off first, so the animation does not go on posing parts that physics is
            // about to move.
            if (anim) anim->SetEnabled(false);
            if (runner->animator) runner->animator->SetTrigger(anim_params::kObstacleHit);
            runner->SetSlowObstacle();
            // Here only the obstacle's own object changes layer; the shredder changes the object
            // of each collider instead.
            gameObject()->layer = kHitLayer;
            for (engine::Collider* c : colliders)
                if (c) c->isTrigger = false;
            ThrowParts(kStackSpin);
            break;
        case ObstacleType::Shredder:
            // A bride without an outfit component skips the tearing but is still slowed.
            if (auto* outfit = runner->GetComponent<OutfitHooks>()) outfit->TearDress();
            if (runner->animator) runner->animator->SetTrigger(anim_params::kObstacleHit);
            runner->SetSlowObstacle();
            if (anim) anim->SetEnabled(false);
            for (engine::Collider* c : colliders)
                if (c) {
                    c->isTrigger = false;
                    c->gameObject()->layer = kHitLayer;
                }
            ThrowParts(kShredderSpin);
            break;
        // Nothing is thrown and no collider turns solid in this case.
        case ObstacleType::MIL:
            if (anim) anim->SetTrigger(anim_params::kAction);
            runner->StopPlayer();
            if (parentAnim) parentAnim->SetTrigger(anim_params::kAction);
            break;
    }
    active = true;
}

void ObstacleControllerForce::ThrowParts(float spin) {
    for (engine::Rigidbody* body : rb) {
        if (!body) continue;
        // A kinematic body does not respond to forces, so this must come before the push.
        body->isKinematic = false;
        // Gives -500 to 500, drawn anew for each body, so the parts spread sideways while the
        // upward and forward push stay the same.
        float side = engine::Random::Range(-0.5f, 0.5f) * kSideForce;
        body->AddForce({side, kUpForce, kForwardForce});
        body->AddTorque(Vector3::right() * spin);
    }
}

}  // namespace game
