// Spins the leader's crown, one turn a second about its own up axis.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class CrownRotate : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 360;
    void Update() override;
};

}  // namespace game
