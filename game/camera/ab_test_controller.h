// One per level scene: sets up the intro framing on the main camera when the
// level is created, and holds the bouquet lane's distance markers.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class CameraStartPosition;
class SimpleFollowCam;

class ABTestController : public engine::Behaviour {
public:
    engine::Transform* cameraStartRef = nullptr;
    SimpleFollowCam* simpleFollowCam = nullptr;
    engine::GameObject* meters = nullptr;
    CameraStartPosition* sp = nullptr;

    // Must come after the camera's own creation, which records its race pose.
    void Awake() override;
};

}  // namespace game
