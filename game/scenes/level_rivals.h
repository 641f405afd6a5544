// The rival part of a level scene: the three AI brides (each of the kind
// the level file asks for) with their waypoint drivers and flags, the
// level's waypoints with their triggers, the navigation mesh over the
// track, the finale's behaviours (the kiss point, the groom, the cry spots)
// and the level controller's list of runners.
#pragma once

#include <vector>

#include "game/scenes/level_file.h"
#include "game/scenes/level_world.h"

namespace game {

class ControllerAI;
class ControllerPlayer;
class Groom;
class LevelController;
class NavmeshPoint;

struct LevelRivals {
    std::vector<ControllerAI*> rivals;
    NavmeshPoint* navmeshPoint = nullptr;
    Groom* groom = nullptr;
};

// Tuning of the rivals on the shipped levels.
struct RivalTuning {
    static constexpr float kSpeed = 7;  // also her forward speed while the mover carries her
    static constexpr float kWanderTimer = 0.25f;
    static constexpr float kAgentAcceleration = 20, kAgentTurn = 360, kAgentRadius = 0.4f;
};

// Inside the current build scope, after the level world, the screen and the player's bride.
LevelRivals BuildLevelRivals(const LevelFile& file, const LevelWorld& world, ControllerPlayer* player,
                             LevelController* levelController);

}  // namespace game
