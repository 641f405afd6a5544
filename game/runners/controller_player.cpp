#include "game/runners/controller_player.h"

#include <cmath>

#include "game/camera/ab_test_controller.h"
#include "game/camera/player_camera_target.h"
#include "game/common/animator_parameters.h"
#include "game/common/level_context.h"
#include "game/common/run_state.h"
#include "game/common/show.h"
#include "game/runners/finish_action.h"
#include "game/runners/power_up_hooks.h"
#include "game/runners/veil_flight.h"
#include "platform/anim/animator.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void ControllerPlayer::Awake() {
    if (isBonusLevel && animator) animator->speed = 0;  // she stands still until the race starts
    cc = GetComponent<engine::CharacterController>();
    controllerId = 0;
    engine::Transform* t = transform();
    defaultScale = t->localScale;
    defaultPos = t->localPosition;
    defaultRot = t->localRotation;
}

void ControllerPlayer::Activate() {
    if (isBonusLevel) {
        if (animator) animator->speed = 1;
        if (horseAnimator) horseAnimator->SetBool(anim_params::kRun, true);
    }
    currentGravity = defaultGravity;
    flyEndGravity = defaultGravity;
    StartRunning(cc);
}

void ControllerPlayer::Jump(float jumpSpeed) {
    SetShown(shitTrail, false);
    SetShown(shoeParticle, false);
    SetShown(veilParticle, false);
    SetShown(weddingParticle, false);
    vSpeed = jumpSpeed;
    jump = true;
    behaviorType = BehaviorType::Space;
}

void ControllerPlayer::Update() {
    if (!activate || !RunState::Current().level.gameRunning) return;
    float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (isControl) {
        const bool airborne = !(cc && cc->isGrounded());
        if (!airborne) {
            if (DoGroundNormal) GroundNormal();
            SetShown(flyParticle, false);
            if (animator) animator->SetBool(anim_params::kIsFalling, false);
            jump = true;
            gravity = Vector3::zero();
            targetPosition = t->position();
        } else {
            if (jump) {
                // She has just left the ground: the automatic hop.
                Jump(jumpForce);
                jump = false;
            }
            SetShown(shitTrail, false);
            vSpeed = vSpeed - currentGravity * dt;
            if (animator) animator->SetBool(anim_params::kIsFalling, true);
        }
        // Her arc through the air is the one a 60 fps frame gives, at any
        // frame rate: a longer frame would otherwise drop her lower and
        // shorter over a gap (each frame's step falls behind the true arc by
        // half a frame of gravity).
        float arc = airborne ? currentGravity * (dt - dt / SteeringFrames()) / 2 : 0;
        tempMove = Vector3(t->forward().x, vSpeed + arc, flying ? currentSpeed * kFlightSpeedFactor : currentSpeed);
        moveVector = t->rotation() * tempMove;
        if (cc) cc->Move(moveVector * dt);
        Quaternion r = t->rotation();
        t->SetRotation(Quaternion::Lerp(r, Quaternion(0, r.y, r.z, r.w), kLevelling * dt));
        // Steering uses the drag read at the end of the previous frame.
        if (std::fabs(movementForce.x) > kSteerDeadZone) Rotate();
    } else {
        MoveTowardsTarget();
    }
    ReadDrag();
}

float ControllerPlayer::SteeringFrames() {
    // Real time: the finger moves in real time, and a paused game (time
    // scale 0) still reads it.
    float dt = engine::Time::unscaledDeltaTime();
    return dt > 0 ? dt * kSteeringFrameRate : 1;
}

float ControllerPlayer::DragDegrees(float pixels, float frames, float rotateSpeed, int screenWidth) {
    // The same share of the screen's width turns her as far on any screen,
    // as far as it does on the 540-pixel-wide window; and the drag is a rate,
    // degrees per sixtieth of a second, so the same swipe turns her as far
    // at any frame rate. At 60 fps on that window this is pixels ÷ (101 − rotateSpeed).
    float width = screenWidth > 0 ? static_cast<float>(screenWidth) : kSteeringScreenWidth;
    return pixels * (kSteeringScreenWidth / width) / frames / (101 - rotateSpeed);
}

void ControllerPlayer::ReadDrag() {
    if (engine::Input::touchCount() > 0) {
        touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved)
            movementForce.x =
                DragDegrees(touch.deltaPosition.x, SteeringFrames(), rotateSpeed, engine::Screen::width());
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        movementForce = engine::Vector2::zero();
        movementForceSmooth = engine::Vector2::zero();
    } else if (engine::Input::GetMouseButton(0)) {
        float f = engine::Mathf::Clamp01(kSmoothing * engine::Time::deltaTime());
        movementForceSmooth = engine::Vector2::Lerp(movementForceSmooth, movementForce, f);
        // Measured only while she is steered: an untouched bride keeps her last distance.
        if (engine::Behaviour* groom = levelController ? levelController->GroomBehaviour() : nullptr)
            finishDistance = Vector3::Distance(transform()->position(), groom->transform()->position());
    }
}

void ControllerPlayer::Rotate() {
    engine::Transform* t = transform();
    Vector3 e = t->localEulerAngles();
    // The drag's rate over this frame's share of a sixtieth of a second:
    // exactly the drag per frame at 60 fps.
    e.y += movementForce.x * SteeringFrames();
    currentRotation = e;
    t->SetLocalEulerAngles(e);
}

void ControllerPlayer::RotateFly() {
    engine::Transform* t = transform();
    Vector3 e = t->localEulerAngles();
    float frames = SteeringFrames();
    e.y += 2 * movementForce.x * frames;
    e.x -= 2 * movementForce.y * frames;
    currentRotation = e;
    t->SetLocalEulerAngles(e);
}

void ControllerPlayer::GroundControlRotate() {
    if (std::fabs(movementForce.x) > kSteerDeadZone) Rotate();
}

void ControllerPlayer::Fly() {
    if (std::fabs(movementForce.x) > kSteerDeadZone) RotateFly();
}

void ControllerPlayer::MoveTowardsTarget() {
    engine::Transform* t = transform();
    Vector3 d = targetPosition - t->position();
    if (d.magnitude() > 1) {
        Vector3 flat(d.x, 0, d.z);
        if (flat.sqrMagnitude() > 0) {
            Quaternion look = Quaternion::LookRotation(flat);
            t->SetRotation(Quaternion::RotateTowards(t->rotation(), look, kTargetTurn * engine::Time::time()));
        }
        if (cc) cc->Move(d.normalized() * moveSpeedToTarget * engine::Time::deltaTime());
    } else {
        isControl = true;
    }
}

void ControllerPlayer::ActivateFly() {
    if (auto* timer = engine::FindObjectOfType<VeilTimer>()) timer->Activate(kFlightSeconds);
    if (veilRot) {
        veilRot->transform()->SetRotation(Quaternion::identity());
        veilRot->SetEnabled(true);
    }
    SetShown(smokePoof, true);
    SetShown(veilGRP, true);
    if (animator) {
        animator->SetTrigger(anim_params::kHelicopter);
        animator->SetBool(anim_params::kIsFlying, true);
        animator->SetBool(anim_params::kIsFalling, true);
    }
    currentGravity = 0;
    flying = true;
    onGround = false;
    // An earlier activation's end stays pending: it ends this flight too.
    StartSequence(FlyEnd());
}

engine::Sequence ControllerPlayer::FlyEnd() {
    co_await engine::WaitSeconds{kFlightSeconds};
    DeActivateFly();
}

void ControllerPlayer::DeActivateFly() {
    SetShown(smokePoof, false);
    if (animator) {
        animator->SetBool(anim_params::kIsFlying, false);
        animator->SetBool(anim_params::kIsFalling, true);
    }
    flying = false;
    currentGravity = flyEndGravity;
}

void ControllerPlayer::SetGravity(float _gravity) {
    if (flying)
        flyEndGravity = _gravity;
    else
        currentGravity = _gravity;
}

void ControllerPlayer::SetFinishParameter() {
    if (levelController) levelController->DeActivateAI();
    StartSequence(WinSequence());
    Controller::SetFinishParameter();
}

engine::Sequence ControllerPlayer::WinSequence() {
    FinishFever();
    if (levelController) levelController->HideFeverDisplay();
    co_await engine::WaitSeconds{kWinLevelEndDelay};
    if (levelController) {
        levelController->LevelEnd();
        levelController->HideRankingBar();
    }
    co_await engine::WaitSeconds{kWinCompleteDelay};
    if (StartBouquetThrow()) co_return;  // the level ends through the catch
    if (levelController && !levelController->FailShown()) levelController->CompleteLevelSetup();
}

bool ControllerPlayer::StartBouquetThrow() {
    // The first level never throws, whatever the level bar chose.
    const RunState& run = RunState::Current();
    if (run.level.levelIndex == 1 || !run.bouqetActive) return false;
    // A scene without a throw lane ends as a kiss level rather than waiting for a catch that never comes.
    auto* control = engine::FindObjectOfType<ThrowStart>();
    if (!control) {
        engine::Debug::Log("bouquet level without a throw: it ends with the kiss");
        return false;
    }
    if (auto* closeUp = engine::FindObjectOfType<PlayerCameraTarget>()) closeUp->Acivate();
    if (auto* ab = engine::FindObjectOfType<ABTestController>()) SetShown(ab->meters, true);
    control->Activate();
    return true;
}

void ControllerPlayer::EndBoostEffects() {
    isShoeCollected = false;
    SetShown(shoeParticle, false);
    SetShown(weddingParticle, false);
    SetShown(veilParticle, false);
}

bool ControllerPlayer::FreezeOnHorse() {
    if (horseAnimator) horseAnimator->SetBool(anim_params::kRun, false);
    if (animator) animator->speed = 0;
    return true;
}

void ControllerPlayer::Lose() {
    if (animator) {
        animator->SetBool(anim_params::kIsFalling, false);
        animator->SetBool(anim_params::kIsRunning, false);
        animator->SetTrigger(anim_params::kCry);
    }
    HideGroundDetector();
    activate = false;
    SetEnabled(false);
}

}  // namespace game
