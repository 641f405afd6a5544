/*
 * Common behaviour of the runners: speed events, tilting to the ground, and the steps taken at a
 * win or a loss. A speed event writes `currentSpeed` and raises `boostActive`, then timed
 * sequences bring the speed back to `speed`; while `isFever` is set, boosts, obstacles and stops
 * are ignored. Winning and losing both clear `activate` and leave what differs between the kinds
 * of runner to virtual hooks such as StopForLoss and StopOwnDriving.
 */
#include "game/runners/controller.h"

#include "game/common/animator_parameters.h"
#include "game/common/level_context.h"
#include "game/common/show.h"
#include "game/common/tags.h"
#include "game/runners/ground_detection.h"
#include "game/runners/level_end_kiss.h"
#include "platform/anim/animator.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/controller_collider_hit.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void Controller::OnEnable() { levelController = engine::FindObjectOfType<LevelContext>(); }

// `Space` ends only on contact with something tagged as floor; touching anything else in mid-air
// leaves the state as it is.
void Controller::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (hit.gameObject && hit.gameObject->CompareTag(tags::kFloor) && behaviorType == BehaviorType::Space)
        behaviorType = BehaviorType::Floor;
}

void Controller::GroundNormal() {
    engine::Transform* t = transform();
    engine::RaycastHit hit;
    // With no ground within kGroundRay below her, she keeps the rotation she has.
    if (!engine::Physics::Raycast(t->position(), -t->up(), hit, kGroundRay)) return;
    // The cross product of her right and the surface normal lies in the slope's plane, so she
    // tilts with the ground but keeps her heading. The turn is gradual: at 60 fps each call covers
    // about 4% of the remaining angle (2.5 / 60).
    Vector3 forward = Vector3::Cross(t->right(), hit.normal);
    Quaternion target = Quaternion::LookRotation(forward, hit.normal);
    t->SetRotation(Quaternion::Lerp(t->rotation(), target, kGroundTurn * engine::Time::deltaTime()));
}

void Controller::SetGround() {
    onGround = true;
    if (animator) animator->SetBool(anim_params::kIsFalling, false);
}

void Controller::SetSpace() {
    onGround = false;
    if (animator) animator->SetBool(anim_params::kIsFalling, true);
    auto* cc = GetComponent<engine::CharacterController>();
    // `jump` must still be armed and the mover must still report ground contact; rivals never hop
    // from here.
    if (jump && cc && cc->isGrounded() && !IsRival()) HopOffEdge();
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
        animator->SetBool(anim_params::kIsRunning, false);
        animator->SetBool(anim_params::kIsWalking, true);
    }
    if (auto* kiss = GetComponent<LevelEndKiss>()) kiss->ActivateKiss();
    StartSequence(EnableGroom());
    if (IsRival()) StopOwnDriving();
}

engine::Sequence Controller::EnableGroom() {
    co_await engine::WaitSeconds{kGroomDelay};
    if (engine::Behaviour* groom = levelController ? levelController->GroomBehaviour() : nullptr)
        groom->SetEnabled(true);
}

void Controller::StopForLoss() {
    HideGroundDetector();
    if (IsRival()) return;  // a rival's own kind stops what drives her
    if (auto* cc = GetComponent<engine::CharacterController>()) cc->SetEnabled(false);
}

// The virtual StopForLoss runs first, so each kind switches off its own movers before the shared
// walk animation and crying begin.
void Controller::SetFinishLose() {
    StopForLoss();
    if (animator) {
        animator->SetBool(anim_params::kIsRunning, false);
        animator->SetBool(anim_params::kIsWalking, true);
    }
    if (auto* kiss = GetComponent<LevelEndKiss>()) kiss->ActivateCry();
    activate = false;
}

// `boostActive` has to be up before Decay takes its first step, or that step would snap the speed
// straight back to `speed`. `waitTime` is one field shared by all holds, and Hold reads it when it
// begins its wait.
void Controller::StartHold(float newSpeed, float hold) {
    boostActive = true;
    currentSpeed = newSpeed;
    waitTime = hold;
    StartSequence(Hold());
}

// The result does not depend on the runner's own speed: a boostAmount of 4 gives (4 + 8) * 1.25 =
// 15.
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
    // Raised before anything else so that speed events arriving from now on, and Hold or Decay
    // sequences starting from now on, give way to the fever.
    isFever = true;
    boostActive = true;
    currentSpeed = kFeverSpeed;
    StartSequence(FeverSpeed());
}

engine::Sequence Controller::Hold() {
    if (isFever) co_return;
    // Decay runs alongside the hold, not after it, so the speed already drifts back during the
    // wait. Clearing `boostActive` at the end makes the next step finish the job.
    StartSequence(Decay());
    co_await engine::WaitSeconds{waitTime};
    boostActive = false;
}

// Each step glides the speed back toward `speed`; the first step after any
// hold has ended snaps it there. Several of these may run side by side.
// Kept on purpose as a sequence that starts its successor rather than a
// loop: each step goes to the back of the runner's sequences, behind holds
// started since, and which of a hold's end and a step comes first in a frame
// decides whether that step glides or snaps.
engine::Sequence Controller::Decay() {
    if (isFever) co_return;
    co_await engine::WaitSeconds{kDecayStep};
    if (boostActive) {
        // The share depends on the frame's length: at 60 fps it is (1/60) / 1.5, about 0.011, so
        // with a `speed` of 7 a stopped runner at 0.5 gains about 0.07 in one step.
        float t = engine::Mathf::Clamp01(engine::Time::deltaTime() / kDecaySeconds);
        currentSpeed = currentSpeed + (speed - currentSpeed) * t;
        StartSequence(Decay());
        co_return;
    }
    currentSpeed = speed;
    if (!IsRival()) EndBoostEffects();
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
        animator->SetBool(anim_params::kIsRunning, true);
    }
    moveVector = Vector3::zero();
    currentSpeed = speed;
    if (mover) mover->SetEnabled(true);
    activate = true;
}

}  // namespace game
