// The close-up camera of the bouquet levels' end: an object with its own
// camera, off until it is placed by `Acivate()`.
#pragma once

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"

namespace game {

class PlayerCameraTarget : public engine::Behaviour {
public:
    static constexpr engine::Vector3 kLocalPosition{-1.3f, 2.08f, 6.95f};
    static constexpr engine::Vector3 kLocalEuler{9.2f, 168, 0};
    static constexpr float kEnableDelay = 0.5f;

    void Acivate();

private:
    engine::Sequence EnableCamera();
};

}  // namespace game
