// A simple obstacle on the track: a kinematic trigger while it waits; the
// player's bride slows down on it, and from then on it is a solid, simulated
// body she collides with. AI brides pass through.
#pragma once

#include "platform/scene/behaviour.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class UIController;

class ObstacleController : public engine::Behaviour {
public:
    bool active = false;  // nothing sets it; when set, contacts are ignored
    engine::Rigidbody* rb = nullptr;
    engine::Collider* col = nullptr;
    UIController* uIController = nullptr;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
