/*
 * Moves a scripted runner with no steering input: once Activate has run, each Update optionally
 * spins her, settles her vertical speed, and moves her along her own forward axis. Ground contact
 * arms one hop, spent when she leaves the ground.
 */
#include "game/runners/controller_fake.h"

#include "game/common/animator_parameters.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/game_object.h"

namespace game {

using engine::Vector3;

// Zero keeps her out of the rival branches in the base class.
void ControllerFake::Awake() { controllerId = 0; }

void ControllerFake::Activate() {
    currentGravity = defaultGravity;
    // Fetched before StartRunning, which enables the mover it is given.
    cc = GetComponent<engine::CharacterController>();
    StartRunning(cc);
}

void ControllerFake::Jump(float jumpSpeed) {
    vSpeed = jumpSpeed;
    behaviorType = BehaviorType::Space;
}

void ControllerFake::JumpFlower(float jumpSpeed) {
    vSpeed = jumpSpeed;
    behaviorType = BehaviorType::Space;
}

void ControllerFake::Update() {
    if (!activate) return;
    float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    // Spinning comes before the move, so it also bends her path.
    if (rotateRun) t->Rotate(Vector3(0, kSpin * dt, 0));
    if (cc && cc->isGrounded()) {
        if (animator) animator->SetBool(anim_params::kIsFalling, false);
        jump = true;
        gravity = Vector3::zero();
        targetPosition = t->position();
    } else {
        // Only the first airborne frame sets the hop speed; later ones just subtract gravity.
        if (jump) {
            jump = false;
            vSpeed = kEdgeHop;
            behaviorType = BehaviorType::Space;
        }
        vSpeed = vSpeed - currentGravity * dt;
        if (animator) animator->SetBool(anim_params::kIsFalling, true);
    }
    // Flight stretches only the forward part: a speed of 6 becomes 9.
    float forward = flying ? currentSpeed * kFlightFactor : currentSpeed;
    tempMove = Vector3(t->forward().x, vSpeed, forward);
    moveVector = t->rotation() * tempMove;
    if (cc) cc->Move(moveVector * dt);
}

}  // namespace game
