#include "game/runners/controller.h"

#include "game/finale/groom.h"
#include "game/finale/level_end_kiss.h"
#include "game/flow/level.h"
#include "game/flow/level_controller.h"
#include "game/flow/show.h"
#include "game/runners/character_controller_ai.h"
#include "game/runners/controller_ai.h"
#include "game/runners/controller_player.h"
#include "game/runners/ground_detection.h"
#include "game/runners/wandering_ai.h"
#include "platform/anim/animator.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/controller_collider_hit.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void Controller::OnEnable() { levelController = engine::FindObjectOfType<LevelController>(); }

void Controller::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (hit.gameObject && hit.gameObject->CompareTag("Floor") && behaviorType == BehaviorType::Space)
        behaviorType = BehaviorType::Floor;
}

void Controller::GroundNormal() {
    engine::Transform* t = transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(t->position(), -t->up(), hit, kGroundRay)) return;
    Vector3 forward = Vector3::Cross(t->right(), hit.normal);
    Quaternion target = Quaternion::LookRotation(forward, hit.normal);
    t->SetRotation(Quaternion::Lerp(t->rotation(), target, kGroundTurn * engine::Time::deltaTime()));
}

void Controller::SetGround() {
    onGround = true;
    if (animator) animator->SetBool("isFalling", false);
}

void Controller::SetSpace() {
    onGround = false;
    if (animator) animator->SetBool("isFalling", true);
    auto* cc = GetComponent<engine::CharacterController>();
    if (jump && cc && cc->isGrounded() && controllerId == 0)
        if (auto* player = GetComponent<ControllerPlayer>()) player->Jump(jumpForce);
}

void Controller::HideGroundDetector() {
    if (groundDetection) SetShown(groundDetection->gameObject(), false);
}

void Controller::SetFinishParameter() {
    HideGroundDetector();
    activate = false;
    SetShown(crown, false);
    WalkAndKiss();
}

void Controller::WalkAndKiss() {
    if (animator) {
        animator->SetBool("isRunning", false);
        animator->SetBool("isWalking", true);
    }
    if (auto* kiss = GetComponent<LevelEndKiss>()) kiss->ActivateKiss();
    StartSequence(EnableGroom());
    if (controllerId == 1)
        if (auto* ai = dynamic_cast<ControllerAI*>(this)) ai->SetEnabled(false);
}

engine::Sequence Controller::EnableGroom() {
    co_await engine::WaitSeconds{kGroomDelay};
    if (levelController && levelController->currentL && levelController->currentL->groom)
        levelController->currentL->groom->SetEnabled(true);
}

void Controller::SetFinishLose() {
    if (controllerId != 0) {
        if (auto* ai = dynamic_cast<ControllerAI*>(this)) {
            if (ai->controllerType == ControllerType::CharacterController && ai->characterControllerAI)
                ai->characterControllerAI->SetEnabled(false);
            ai->SetEnabled(false);
        }
        HideGroundDetector();
        if (auto* ai = dynamic_cast<ControllerAI*>(this)) {
            if (ai->wanderingAI) {
                ai->wanderingAI->SetEnabled(false);
                if (ai->wanderingAI->agent) ai->wanderingAI->agent->SetEnabled(false);
            }
            if (ai->agent) ai->agent->SetEnabled(false);
        }
    } else {
        HideGroundDetector();
        if (auto* cc = GetComponent<engine::CharacterController>()) cc->SetEnabled(false);
    }
    if (animator) {
        animator->SetBool("isRunning", false);
        animator->SetBool("isWalking", true);
    }
    if (auto* kiss = GetComponent<LevelEndKiss>()) kiss->ActivateCry();
    activate = false;
}

void Controller::StartHold(float newSpeed, float hold) {
    boostActive = true;
    currentSpeed = newSpeed;
    waitTime = hold;
    StartSequence(Hold());
}

void Controller::SetBoost(float boostAmount) {
    if (isFever) return;
    StartHold((boostAmount + kBoostBase) * kBoostFactor, kBoostHold);
}

void Controller::SetSlowObstacle() {
    if (isFever) return;
    StartHold(kObstacleSpeed, kObstacleHold);
}

void Controller::StopPlayer() {
    if (isFever) return;
    StartHold(kStopSpeed, kStopHold);
}

void Controller::FlowerAttack() { StartHold(kFlowerSpeed, kFlowerHold); }

void Controller::AngelBoost() {
    isFever = true;
    boostActive = true;
    currentSpeed = kFeverSpeed;
    StartSequence(FeverSpeed());
}

engine::Sequence Controller::Hold() {
    if (isFever) co_return;
    StartSequence(Decay());
    co_await engine::WaitSeconds{waitTime};
    boostActive = false;
}

// Each step glides the speed back toward `speed`; the first step after any
// hold has ended snaps it there. Several of these may run side by side.
engine::Sequence Controller::Decay() {
    if (isFever) co_return;
    co_await engine::WaitSeconds{kDecayStep};
    if (boostActive) {
        float t = engine::Mathf::Clamp01(engine::Time::deltaTime() / kDecaySeconds);
        currentSpeed = currentSpeed + (speed - currentSpeed) * t;
        StartSequence(Decay());
        co_return;
    }
    currentSpeed = speed;
    if (controllerId == 0)
        if (auto* player = GetComponent<ControllerPlayer>()) {
            player->isShoeCollected = false;
            SetShown(player->shoeParticle, false);
            SetShown(player->weddingParticle, false);
            SetShown(player->veilParticle, false);
        }
    boostActive = false;
}

engine::Sequence Controller::FeverSpeed() {
    co_await engine::WaitSeconds{kFeverSeconds};
    isFever = false;
    currentSpeed = speed;
}

void Controller::StartRunning(engine::CharacterController* mover) {
    if (animator) {
        animator->speed = 1;
        animator->SetBool("isRunning", true);
    }
    moveVector = Vector3::zero();
    currentSpeed = speed;
    if (mover) mover->SetEnabled(true);
    activate = true;
}

}  // namespace game
