// The static checks of a level: what a broken level file would break in its
// scene, found without playing it. The waypoints the rivals follow, the
// finish on the navigation mesh from every start, a cry spot per runner,
// laying parameters that move every generator forward, the bouquet lane
// every level needs since any level number can be a bouquet level, and end
// camera poses clear of the props.
#pragma once

#include <string>
#include <vector>

#include "game/scenes/level_file.h"

namespace engine {
class World;
}

namespace game {

// The problems of a level scene built from `file` in `world` (the build
// scope closed, no frame run), one message each; none for a sound level.
// The navigation mesh is built here when the scene has not built it yet.
std::vector<std::string> CheckLevelScene(const LevelFile& file, engine::World& world);

struct LevelFileCheck {
    bool loaded = false;
    std::string levelName;              // when it loaded
    std::vector<std::string> problems;  // without the file's name
};

// Loads the level file, builds its scene in a world of its own and checks
// it: the loader's message when it does not load, else CheckLevelScene's.
LevelFileCheck CheckLevelFile(const std::string& path);

}  // namespace game
