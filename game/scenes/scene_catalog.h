// Every scene of the game, registered with the world by name and number:
// the loading scene "Main" is scene 0, level k (content/levels/KK.json) is
// scene k, the bonus level (28.json, when there is one) scene 28.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/scenes/level_file.h"
#include "platform/core/status.h"

namespace engine {
class World;
}

namespace game {

// One level file of the folder and the scene number it becomes.
struct LevelFileEntry {
    int scene = 0;
    std::string path;
};

// `NN.json` in the folder, for scene NN.
std::string LevelFilePath(const std::string& levelsDir, int scene);

// The level files the game loads, in scene order: 01, 02, … up to the first
// number missing (28 is the bonus scene, not a level), then 28.json when
// there is one. Nothing is read.
std::vector<LevelFileEntry> ListLevelFiles(const std::string& levelsDir);

struct LevelSet {
    std::vector<std::shared_ptr<const LevelFile>> levels;  // level k at index k − 1
    std::shared_ptr<const LevelFile> bonus;                // scene 28, if there is one
};

// Reads and validates every level file ListLevelFiles names. The first
// file that does not validate fails the whole set.
engine::Result<LevelSet> LoadLevelSet(const std::string& levelsDir);
// Empty, or why the set cannot wrap: play goes on from scene 9 once the
// levels run out, so a set of fewer than nine has nowhere to go.
std::string CannotWrap(const LevelSet& set, const std::string& levelsDir);

void RegisterScenes(engine::World& world, const LevelSet& set);

}  // namespace game
