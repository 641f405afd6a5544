// Drops a random object from its templates at a fixed rate, somewhere
// inside its own unit box, turned as the spawner is.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"

namespace game {

class BoxSpawner : public engine::Behaviour {
public:
    std::vector<engine::Prefab> ObjectToSpawn;
    float RateOfSpawn = 1;  // seconds between two drops
    float nextSpawn = 0;

    void Update() override;
};

}  // namespace game
