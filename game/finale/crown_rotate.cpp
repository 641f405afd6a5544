/*
 * Scales the turn by frame time, so the speed holds at any frame rate.
 */
#include "game/finale/crown_rotate.h"

#include "platform/core/time.h"
#include "platform/scene/transform.h"

namespace game {

void CrownRotate::Update() {
    transform()->Rotate(engine::Vector3(0, kDegreesPerSecond * engine::Time::deltaTime(), 0));
}

}  // namespace game
