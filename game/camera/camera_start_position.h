// The intro framing: holds the main camera at the level's intro pose while
// the start screen is up, and after the start tap glides it to its race pose
// and hands it back to the follow behaviour. Removed when the glide ends.
#pragma once

#include "game/common/start_area.h"

namespace game {

class SimpleFollowCam;

class CameraStartPosition : public engine::Behaviour {
public:
    SimpleFollowCam* simpleFollowCam = nullptr;
    StartArea* touchDown = nullptr;  // the first start-tap screen (`TouchDown`) in the scene
    engine::Transform* camRef = nullptr;
    bool lerp = false;
    float lerpTime = 2.5f;
    float currentLerpTime = 0;

    static constexpr float kHoldAfterTap = 0.5f;
    static constexpr float kSnapDistance = 0.1f;

    void Update() override;

    void Activate();
    // Run by the start area when the player taps start.
    engine::Sequence Delay();
};

}  // namespace game
