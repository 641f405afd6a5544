/*
 * Shake() only starts a countdown, and LateUpdate turns the time left into a small offset on the
 * transform; calling Shake() in mid-shake starts the fade again at full strength.
 */
#include "game/camera/camera_shake.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/scene/transform.h"

namespace game {

void CameraShake::Shake() { left_ = kSeconds; }

void CameraShake::LateUpdate() {
    engine::Transform* t = transform();
    t->SetPosition(t->position() - offset_);
    offset_ = engine::Vector3::zero();
    if (left_ <= 0) return;
    float dt = engine::Time::deltaTime();
    left_ -= dt;
    phase_ += dt;
    if (left_ <= 0) return;
    // Two sines at unrelated rates, in the camera's own plane, fading linearly.
    float fade = left_ / kSeconds;
    // With 0.175 s left, fade is 0.5, so the sideways swing reaches 0.09 units and the vertical
    // one 0.063.
    float a = kAmplitude * fade;
    offset_ = t->right() * (a * std::sin(phase_ * 71)) + t->up() * (a * 0.7f * std::sin(phase_ * 53 + 1.3f));
    t->SetPosition(t->position() + offset_);
}

}  // namespace game
