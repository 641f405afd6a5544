// The level file's diamonds and the settings panel's web links: diamond runs
// laid by generators along a path of points, diamond fields of hand-placed
// groups (one of which the field hides), and the addresses the settings
// panel's link buttons open. docs/levels.md describes the members.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/vector.h"

namespace engine {
class JsonValue;
}

namespace game {

// A generator's path: its own node at `position`, then `count` − 1 nodes
// `spacing` apart along its forward axis (turned by `rotationY`).
struct DiamondRunSpec {
    std::string name;
    engine::Vector3 position;
    float rotationY = 0;
    int count = 0;
    float spacing = 1.5f;
    engine::Vector2 rangeBetween{2, 3};
    engine::Vector2 rangeCount{3, 5};
};

struct DiamondFieldSpec {
    std::string name;
    std::vector<std::vector<engine::Vector3>> groups;  // each group: the world points of its diamonds
};

struct WebLinkSpec {
    std::string label;
    std::string url;  // http or https only
};

struct LevelDiamonds {
    std::vector<DiamondRunSpec> runs;
    std::vector<DiamondFieldSpec> fields;
    std::vector<WebLinkSpec> links;
};

class LevelReader;

// Reads "diamondRuns", "diamondFields" and "links" of the level file's top
// object through the level reader; a bad member is refused as the reader
// refuses (LevelReader::Bad), and `out` is left partly read.
void ReadLevelDiamonds(LevelReader& reader, const engine::JsonValue& root, LevelDiamonds& out);

}  // namespace game
