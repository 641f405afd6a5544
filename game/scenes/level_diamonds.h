// The level scene's diamonds and item templates: the diamond template, the
// level file's diamond runs (a generator over its path nodes) and diamond
// fields (groups of diamonds, one hidden at random), the hand-placed
// diamonds made collectable, and the diamond collector that fever mode
// widens them through.
#pragma once

#include <vector>

#include "game/scenes/level_file.h"
#include "game/scenes/level_world.h"
#include "platform/scene/prefab.h"

namespace game {

class DiamondCollector;
class DiamondField;
class DiamondGenerator;

struct LevelDiamondObjects {
    DiamondCollector* collector = nullptr;
    std::vector<DiamondGenerator*> generators;  // in the file's order
    std::vector<DiamondField*> fields;
};

// A diamond with its box trigger (the pick-up area) and its hidden burst.
engine::Prefab DiamondPrefab();

// Inside the current build scope, after BuildLevelWorld.
LevelDiamondObjects BuildLevelDiamonds(const LevelFile& file, const LevelWorld& world);

}  // namespace game
