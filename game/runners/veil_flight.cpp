/*
 * Counts a flight down on a fill bar and turns the rotor. Activate gives the timer a visible
 * scale, and physics steps then add up until the time is reached, when the timer hides and resets
 * itself.
 */
#include "game/runners/veil_flight.h"

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_image.h"

namespace game {

void VeilTimer::Activate(float _time) {
    engine::Debug::Log("buraya giriyonmu");
    transform()->localScale = {0.6f, 0.7f, 0.6f};
    time = _time;
    active = true;  // the elapsed time carries over from an unfinished count
}

void VeilTimer::FixedUpdate() {
    if (!active) return;
    currentTime += engine::Time::fixedDeltaTime();
    // With 2 of 8 seconds gone the bar is 0.75 full; a zero time is kept out of the division.
    if (fillImage && time > 0) fillImage->SetFillAmount(1 - currentTime / time);
    if (time > currentTime) return;
    transform()->localScale = engine::Vector3::zero();
    active = false;
    time = 0;
    currentTime = 0;
    if (fillImage) fillImage->SetFillAmount(1);
}

void VeilRotator::Update() {
    engine::Transform* t = transform();
    t->localRotation =
        t->localRotation * engine::Quaternion::Euler(0, kDegreesPerSecond * engine::Time::deltaTime(), 0);
}

}  // namespace game
