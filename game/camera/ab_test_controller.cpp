/*
 * On Awake, finds the follow camera and, if there is one, puts a start-position component on its
 * object.
 */
#include "game/camera/ab_test_controller.h"

#include "game/camera/camera_start_position.h"
#include "game/camera/simple_follow_cam.h"
#include "platform/scene/world.h"

namespace game {

void ABTestController::Awake() {
    simpleFollowCam = engine::FindObjectOfType<SimpleFollowCam>();
    if (!simpleFollowCam) return;
    sp = simpleFollowCam->gameObject()->AddComponent<CameraStartPosition>();
    sp->simpleFollowCam = simpleFollowCam;
    sp->camRef = cameraStartRef;
    // Activated last, once both references are set.
    sp->Activate();
}

}  // namespace game
