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

// The bride's tuning on the shipped levels, set around the fixed values of
// the race: boosts to 11.25 and 13.75, fever at 15 under gravity 1.75 and 4
// after it, wings at 17, a flower bed's bounce of 4. She runs below the
// slowest boost, so every boost speeds her up, and as fast as the rivals'
// tier of her level number: they run 7 below level 10 and 10.05 to 11.55
// from there. From level 16, where they pass 10.95 and cut corners, she runs
// 11.8: a veil or a dress then holds her back a little for two seconds,
// heels and fever still carry her. Gravity 8 (the gown 9) with a hop of 3.5
// clears the shipped gaps; fever leaves her at 4, a little lighter, for the
// rest of the level.
struct PlayerTuning {
    static constexpr float kSpeed = 8;
    static constexpr float kFastSpeed = 11.2f, kTopSpeed = 11.8f;
    static constexpr int kFastFrom = 10;  // the level number from which the rivals run fast
    static constexpr int kTopFrom = 16;   // from which they run within a few percent of her fast speed
    static constexpr float kJumpForce = 3.5f;
    static constexpr float kGravity = 8;
    static constexpr float kWeddingDressGravity = 9;
    static constexpr float kRotateSpeed = 90;

    static float SpeedFor(int levelIndex) {
        return levelIndex >= kTopFrom ? kTopSpeed : levelIndex >= kFastFrom ? kFastSpeed : kSpeed;
    }
};

// Gives a placed obstacle model ("Box", "ObstacleStack", "Shredder",
// "MotherInLaw") its triggers and behaviour; other models stay props.
void BuildObstacle(engine::GameObject* o, const std::string& model);

// Inside the current build scope, after the level world and the level screen.
LevelRunners BuildLevelRunners(const LevelFile& file, const LevelWorld& world);

}  // namespace game
