// Flower beds: a bed bounces the player's bride into the air in a burst of
// flowers (harder when she comes in below her last ground height), and the
// A/B holder shows its bed only past the first scene in the default variant.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"

namespace engine {
class Collider;
}

namespace game {

class ControllerPlayer;

class FlowerBedController : public engine::Behaviour {
public:
    engine::Prefab flowerParticle;
    ControllerPlayer* playerCC = nullptr;  // kept from the last bounce

    static constexpr float kBounce = 4, kCatchUp = 0.3f;

    void OnTriggerEnter(engine::Collider* other) override;
};

class FlowerBedAbTest : public engine::Behaviour {
public:
    engine::GameObject* flowerBed = nullptr;

    void Start() override;
};

}  // namespace game
