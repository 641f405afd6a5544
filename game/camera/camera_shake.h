// A short shake of the main camera, felt when the player's bride runs into
// an obstacle. It rides on top of whatever moves the camera: after the
// camera has moved this frame it takes last frame's offset back out and puts
// in this frame's, a small jitter that dies away.
#pragma once

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"

namespace game {

class CameraShake : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.35f;
    static constexpr float kAmplitude = 0.18f;  // units at the start, fading to nothing

    void Shake();
    bool shaking() const { return left_ > 0; }

    void LateUpdate() override;

private:
    engine::Vector3 offset_;
    float left_ = 0;
    float phase_ = 0;
};

}  // namespace game
