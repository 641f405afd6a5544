/*
 * Sets a fixed pose relative to the parent first and enables the object's own camera half a second
 * later, so its view starts already framed.
 */
#include "game/camera/player_camera_target.h"

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace game {

void PlayerCameraTarget::Acivate() {
    transform()->localPosition = kLocalPosition;
    transform()->SetLocalEulerAngles(kLocalEuler);
    StartSequence(EnableCamera());
}

engine::Sequence PlayerCameraTarget::EnableCamera() {
    co_await engine::WaitSeconds{kEnableDelay};
    if (auto* camera = GetComponent<engine::Camera>()) camera->SetEnabled(true);
}

}  // namespace game
