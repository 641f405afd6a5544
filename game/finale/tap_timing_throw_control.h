// The bouquet throw of a bouquet level: after the kiss the bride walks to
// the throw point, turns her back to the lane, and the speed meter comes up;
// her tap scores the throw (the meter), the bouquet flies (the throw) and
// the catcher ends the level. The race is over from the first step on.
#pragma once

#include "game/runners/finish_action.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"

namespace engine {
class Animator;
}

namespace game {

class ThrowBouqet;
class SpeedMeter;
class ControllerPlayer;
class UIController;
class SimpleFollowCam;
class CatchBouqet;
class GroomPoint;
class MetersAnimation;

class TapTimingThrowControl : public engine::Behaviour, public ThrowStart {
public:
    ThrowBouqet* throwBouqet = nullptr;
    engine::Prefab speedMeterTemplate;  // builds the meter hidden
    SpeedMeter* speedMeter = nullptr;   // the copy made when this object is enabled
    ControllerPlayer* controllerPlayer = nullptr;
    UIController* uIController = nullptr;
    SimpleFollowCam* simpleFollowCam = nullptr;
    engine::Transform* camRef = nullptr;      // where the follow camera glides while she takes aim
    engine::Transform* throwPoint = nullptr;  // where she stands; she faces opposite to it
    CatchBouqet* catchBouqet = nullptr;
    engine::Animator* groom = nullptr;
    GroomPoint* groomPoint = nullptr;
    engine::Animator* father = nullptr;
    MetersAnimation* metersAnimation = nullptr;  // the lane's distance markers, disabled until the throw
    bool walk = false;

    static constexpr float kTurnStep = 0.4f;  // degrees per frame
    static constexpr float kWalkSpeed = 3.6f;
    static constexpr float kArrived = 0.1f;
    static constexpr float kCameraLerpDuration = 0.05f;  // a 3 s glide
    static constexpr engine::Vector3 kFacing{0, 180, 0};

    void OnEnable() override;
    void Update() override;

    void Activate() override;

private:
    void Arrive();
    bool started_ = false;  // the throw runs once: a scene event and the win may both start it
};

}  // namespace game
