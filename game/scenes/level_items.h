// The level scene's wedding items and what lays or throws them: the
// hand-placed items and mud puddles made into pick-ups, the item and
// obstacle generators along their lines of waypoints, the flower beds with
// their A/B holder, and the templates the generators and the pick-ups bar
// read.
#pragma once

#include <string>
#include <vector>

#include "game/pickups/pickable_object.h"
#include "game/scenes/level_file.h"
#include "game/scenes/level_world.h"

namespace game {

class PickUpGenerator;
class WingPickUp;

inline constexpr const char* kWingPickUpModel = "PickupWings";

struct LevelItems {
    std::vector<PickUpGenerator*> generators;  // in the file's order
    PickUpGenerator* itemGenerator = nullptr;  // the first item generator with templates: the bar's source
    // One per wedding-item kind among the hand-placed items, in order of first appearance.
    std::vector<PickableKind> placedKinds;
    std::vector<WingPickUp*> wingPickUps;  // their wings still to set: the player's
};

// The kind of a pick-up model; id 0 for a model that is not one.
PickableKind KindOfModel(const std::string& model);
// A template of a model: a pick-up for an item model, an obstacle for an obstacle model.
ItemTemplate TemplateOf(const std::string& model);

// Inside the current build scope, after BuildLevelWorld.
LevelItems BuildLevelItems(const LevelFile& file, const LevelWorld& world);

}  // namespace game
