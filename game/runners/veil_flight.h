// The veil flight's two small pieces: the bar that counts the flight down
// and the rotor that spins on her head while she flies.
#pragma once

#include "platform/scene/behaviour.h"

namespace engine {
class UIImage;
}

namespace game {

// Hidden as a zero scale; counts physics steps, so it ends with the flight.
class VeilTimer : public engine::Behaviour {
public:
    engine::UIImage* fillImage = nullptr;
    bool active = false;
    float time = 0;         // the flight's length in seconds
    float currentTime = 0;  // seconds elapsed

    void Activate(float time);
    void FixedUpdate() override;
};

// 400 degrees a second about its own up axis while enabled.
class VeilRotator : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 400;
    void Update() override;
};

}  // namespace game
