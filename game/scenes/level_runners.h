// The racing part of a level scene: the player's bride with her mover,
// body trigger, ground detector and effects; the behaviours of the track's
// obstacles; the follow camera with its anchor, the intro framing and the
// close-up camera.
#pragma once

#include <string>
#include <vector>

#include "game/scenes/level_file.h"
#include "game/scenes/level_world.h"

namespace game {

class ControllerPlayer;
class SimpleFollowCam;
class ABTestController;

struct LevelRunners {
    ControllerPlayer* player = nullptr;
    SimpleFollowCam* followCam = nullptr;
    ABTestController* abTest = nullptr;
};

// The bride's tuning on the shipped levels.
struct PlayerTuning {
    static constexpr float kSpeed = 8;
    static constexpr float kJumpForce = 7;
    static constexpr float kGravity = 20;
    static constexpr float kWeddingDressGravity = 24;
    static constexpr float kRotateSpeed = 90;
};

// Gives a placed obstacle model ("Box", "ObstacleStack", "Shredder",
// "MotherInLaw") its triggers and behaviour; other models stay props.
void BuildObstacle(engine::GameObject* o, const std::string& model);

// Inside the current build scope, after the level world and the level screen.
LevelRunners BuildLevelRunners(const LevelFile& file, const LevelWorld& world);

}  // namespace game
