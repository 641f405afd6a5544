// The main camera's behaviour: it trails an anchor that moves with the
// player's bride, and at the end of a bouquet level glides to a fixed
// framing of the throw lane. Its pose at creation is its race pose.
#pragma once

#include "platform/core/quaternion.h"
#include "platform/scene/behaviour.h"

namespace game {

class SimpleFollowCam : public engine::Behaviour {
public:
    engine::Transform* playerTarget = nullptr;
    engine::Transform* diamondTarget = nullptr;
    engine::Vector3 defaultPosition;
    engine::Quaternion defaultRotation;
    engine::Transform* targetTransform = nullptr;
    bool levelEndLerp = false;
    float currentLerpDuration = 0;
    float lerpDuration = 0;

    static constexpr float kFollow = 12;
    // The end glide's length is given in frames of a 60 Hz display.
    static constexpr float kLerpDurationScale = 60;

    void Awake() override;
    void Update() override;

    void SetCameraLevelEndTransform(engine::Transform* camRef);
    void SetCameraLerpDuration(float duration);
};

}  // namespace game
