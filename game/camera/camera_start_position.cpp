/*
 * Holds the camera at an intro pose, then blends it to the pose that SimpleFollowCam recorded.
 * Activate() sets the pose, Delay() raises `lerp` after its wait, and Update() glides, switches
 * following back on and destroys this component.
 */
#include "game/camera/camera_start_position.h"

#include "game/camera/simple_follow_cam.h"
#include "game/common/show.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void CameraStartPosition::Activate() {
    touchDown = engine::FindObjectOfType<StartArea>();
    // Following has to be off during the intro, or both behaviours would move the same transform.
    if (simpleFollowCam) simpleFollowCam->SetEnabled(false);
    if (camRef) transform()->SetPositionAndRotation(camRef->position(), camRef->rotation());
}

engine::Sequence CameraStartPosition::Delay() {
    co_await engine::WaitSeconds{kHoldAfterTap};
    lerp = true;
}

void CameraStartPosition::Update() {
    if (!lerp || !simpleFollowCam) return;
    engine::Transform* t = transform();
    currentLerpTime += engine::Time::deltaTime();
    float f = engine::Mathf::Clamp01(currentLerpTime / lerpTime);
    // Each blend starts from the current pose, so the gap closes faster than f alone suggests. If
    // f reaches 1 first, the distance is 0 on the next frame and the hand-over below runs.
    if (Vector3::Distance(t->position(), simpleFollowCam->defaultPosition) > kSnapDistance) {
        t->SetPosition(Vector3::Lerp(t->position(), simpleFollowCam->defaultPosition, f));
        t->SetRotation(Quaternion::Lerp(t->rotation(), simpleFollowCam->defaultRotation, f));
        return;
    }
    t->SetPositionAndRotation(simpleFollowCam->defaultPosition, simpleFollowCam->defaultRotation);
    lerp = false;
    simpleFollowCam->SetEnabled(true);
    if (touchDown) SetShown(touchDown->gameObject(), true);
    engine::Destroy(this);
}

}  // namespace game
