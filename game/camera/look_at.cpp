/*
 * Finds the SimpleFollowCam once at start and aims at it on each update; without a target the
 * rotation is left alone.
 */
#include "game/camera/look_at.h"

#include "game/camera/simple_follow_cam.h"
#include "platform/scene/world.h"

namespace game {

void LookAt::Start() {
    if (auto* cam = engine::FindObjectOfType<SimpleFollowCam>()) target = cam->transform();
}

void LookAt::Update() {
    if (target) transform()->LookAt(target->position(), engine::Vector3::up());
}

}  // namespace game
