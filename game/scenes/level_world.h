// The 3D part of a level scene built from its level file: track pieces over
// the water, the finish arch, the groom at his altar, the scene nodes
// (starts, kiss point, cry spots, generators, waypoints, camera marks),
// pickups, obstacles and props, the trigger volumes, the camera and the sun.
#pragma once

#include <vector>

#include "game/scenes/level_file.h"

namespace engine {
class GameObject;
}

namespace game {

struct LevelWorld {
    engine::GameObject* camera = nullptr;
    engine::GameObject* kissPoint = nullptr;
    engine::GameObject* groom = nullptr;
    engine::GameObject* finish = nullptr;
    std::vector<engine::GameObject*> obstacles;  // in the file's order
    std::vector<engine::GameObject*> pickups;    // in the file's order
};

// Inside the current build scope. Trigger volumes get their events later,
// once every target object exists (see BuildLevelScene).
LevelWorld BuildLevelWorld(const LevelFile& level);

}  // namespace game
