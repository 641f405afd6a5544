/*
 * Takes the player from the end of the race to the throw point and opens the speed meter there.
 * OnEnable gathers the scene's objects and builds the meter, Activate stops the race and sets
 * `walk`, Update moves her, and Arrive hands over to the camera and the meter. OnEnable has to run
 * before Activate, which needs the player it finds.
 */
#include "game/finale/tap_timing_throw_control.h"

#include "game/camera/simple_follow_cam.h"
#include "game/common/animator_parameters.h"
#include "game/common/run_state.h"
#include "game/common/show.h"
#include "game/common/ui_controller.h"
#include "game/finale/markers.h"
#include "game/finale/meters_animation.h"
#include "game/finale/speed_meter.h"
#include "game/finale/throw_events.h"
#include "game/runners/controller_player.h"
#include "game/runners/ground_detection.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/world.h"

namespace game {

using engine::Vector3;

void TapTimingThrowControl::OnEnable() {
    groomPoint = engine::FindObjectOfType<GroomPoint>();
    if (groomPoint && groom) groom->transform()->SetPosition(groomPoint->transform()->position());
    controllerPlayer = engine::FindObjectOfType<ControllerPlayer>();
    uIController = engine::FindObjectOfType<UIController>();
    simpleFollowCam = engine::FindObjectOfType<SimpleFollowCam>();
    // A meter that is already set is kept, so enabling this object again does not build a second
    // one.
    if (!speedMeter && speedMeterTemplate && uIController) {
        engine::GameObject* copy =
            speedMeterTemplate.Instantiate(Vector3::zero(), engine::Quaternion::identity(), uIController->transform());
        speedMeter = copy ? copy->GetComponent<SpeedMeter>() : nullptr;
        // Without this link a tap would still score, but no bouquet would fly.
        if (speedMeter) speedMeter->throwBouqet = throwBouqet;
    }
}

void TapTimingThrowControl::Activate() {
    // With no player it returns before `started_` is set, so a later call can still start the
    // throw.
    if (started_ || !controllerPlayer) return;
    started_ = true;
    walk = true;
    if (metersAnimation) metersAnimation->SetEnabled(true);
    // From here Update sets her position directly, so the character controller must not move her
    // as well.
    if (controllerPlayer->cc) controllerPlayer->cc->SetEnabled(false);
    if (controllerPlayer->groundDetection) SetShown(controllerPlayer->groundDetection->gameObject(), false);
    if (engine::Animator* a = controllerPlayer->animator) {
        a->SetBool(anim_params::kIsRunning, false);
        a->SetBool(anim_params::kIsWalking, true);
        a->applyRootMotion = true;
    }
    for (engine::Animator* clapping : {father, groom})
        if (clapping) clapping->SetBool(anim_params::kClapping, true);
    RunState::Current().level.gameRunning = false;
    controllerPlayer->activate = false;
    if (uIController) SetShown(uIController->progressionPanel, false);
    // Runners with id 1 leave the scene; those with other ids stay active.
    for (Controller* c : engine::FindObjectsOfType<Controller>())
        if (c->controllerId == 1) c->gameObject()->SetActive(false);
    ThrowEvents().Invoke({"walk", 0});
}

void TapTimingThrowControl::Update() {
    if (!walk || !controllerPlayer || !throwPoint) return;
    engine::Transform* t = controllerPlayer->transform();
    t->SetEulerAngles(Vector3::MoveTowards(t->eulerAngles(), throwPoint->eulerAngles(), kTurnStep));
    // Scaled by time, so 7.2 units take two seconds at any frame rate; MoveTowards stops at the
    // point instead of passing it.
    t->SetPosition(Vector3::MoveTowards(t->position(), throwPoint->position(), kWalkSpeed * engine::Time::deltaTime()));
    if (Vector3::Distance(t->position(), throwPoint->position()) < kArrived) Arrive();
}

void TapTimingThrowControl::Arrive() {
    // Cleared first, so Update stops moving her and does not call this again.
    walk = false;
    // The bouquet appears in her hands only now that she has reached the point.
    SetShown(controllerPlayer->bouqet, true);
    if (engine::Animator* a = controllerPlayer->animator) {
        a->SetBool(anim_params::kIsWalking, false);
        a->SetTrigger(anim_params::kIsThrow);
    }
    engine::Transform* t = controllerPlayer->transform();
    t->SetRotation(throwPoint->rotation());
    if (simpleFollowCam) {
        simpleFollowCam->SetCameraLerpDuration(kCameraLerpDuration);
        simpleFollowCam->SetCameraLevelEndTransform(camRef);
    }
    // She turns her back to the lane: the bouquet goes over her shoulder.
    t->SetParent(throwPoint, true);
    // These angles are relative to the throw point, so this must follow SetParent: 180 degrees
    // about the up axis leaves her facing opposite to it.
    t->SetLocalEulerAngles(kFacing);
    // Showing the meter enables it and so arms it for the tap; until she arrives, a press scores
    // nothing.
    if (speedMeter) SetShown(speedMeter->gameObject(), true);
}

}  // namespace game
