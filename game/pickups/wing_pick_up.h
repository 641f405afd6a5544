// Flight pick-ups on the track. A wing pick-up puts wings on the player's
// bride and sets her running at 17 until the next speed event ends; the
// copter effect is a marker whose trigger changes nothing.
#pragma once

#include "platform/scene/behaviour.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class UIController;

class WingPickUp : public engine::Behaviour {
public:
    bool active = false;  // taken
    engine::GameObject* wings = nullptr;

    static constexpr float kWingSpeed = 17;

    void OnTriggerEnter(engine::Collider* other) override;
};

class CopterEffect : public engine::Behaviour {
public:
    bool active = false;
    engine::Animator* anim = nullptr;
    engine::GameObject* smokeParticle = nullptr;
    UIController* uIController = nullptr;

    void OnEnable() override;
};

}  // namespace game
