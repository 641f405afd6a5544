#include "game/runners/controller_player.h"

#include <cmath>

#include "game/common/animator_parameters.h"
#include "game/common/level_context.h"
#include "game/common/run_state.h"
#include "game/common/show.h"
#include "game/runners/power_up_hooks.h"
#include "game/runners/veil_flight.h"
#include "platform/anim/animator.h"
#include "platform/core/mathf.h"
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
        if (cc && cc->isGrounded()) {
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
        tempMove = Vector3(t->forward().x, vSpeed, flying ? currentSpeed * kFlightSpeedFactor : currentSpeed);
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

void ControllerPlayer::ReadDrag() {
    if (engine::Input::touchCount() > 0) {
        touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) movementForce.x = touch.deltaPosition.x / (101 - rotateSpeed);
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
    e.y += movementForce.x;  // per frame, not scaled by frame time
    currentRotation = e;
    t->SetLocalEulerAngles(e);
}

void ControllerPlayer::RotateFly() {
    engine::Transform* t = transform();
    Vector3 e = t->localEulerAngles();
    e.y += 2 * movementForce.x;
    e.x -= 2 * movementForce.y;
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
    // Bouquet levels end through the bouquet throw once it exists; until then they end as kiss levels.
    if (levelController && !levelController->FailShown()) levelController->CompleteLevelSetup();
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
