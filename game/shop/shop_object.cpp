/*
 * Turns the stage's turntable a little each frame by unscaled time, so slowing the game clock does
 * not slow it.
 */
#include "game/shop/shop_object.h"

#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"

namespace game {

void ShopObject::Update() {
    if (!turntable) return;
    turntable->localRotation = engine::Quaternion::Euler(0, degreesPerSecond * engine::Time::unscaledDeltaTime(), 0) *
                               turntable->localRotation;
}

}  // namespace game
