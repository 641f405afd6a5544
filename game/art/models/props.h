// Track pieces, set dressing, obstacles and pickups. Models without a
// skeleton; their parts are free (positioned by their local position).
// Colours live in the vertex colours with white slots, so many pieces can
// share one material and batch, except where a slot colour is named.
#pragma once

#include <string>

#include "platform/render/mesh_data.h"

namespace engine {

// Track pieces: walkable top at y = 0, centred on the origin, running
// along +z. One part named after the model.
ModelData BuildTrackStraight(float length = 4, float width = 4);                 // "TrackStraight"
ModelData BuildTrackPlatform(float size = 8);                                    // "TrackPlatform"
ModelData BuildTrackRamp(float length = 4, float rise = 1.2f, float width = 4);  // "TrackRamp", top from y 0 to rise
ModelData BuildTrackEdge(float length = 2, float width = 4);                     // "TrackEdge", a striped lip at +z
ModelData BuildWater(float size = 200, int cells = 40);  // "Water", at y = 0, for the renderer's waves

// Set pieces, standing on y = 0.
ModelData BuildFinishArch(float width = 5);  // "FinishArch": parts "Arch", "FinishLine"
ModelData BuildKissAltar();                  // "KissAltar": parts "Altar", "Flowers"
ModelData BuildFlowerBed();                  // "FlowerBed"
ModelData BuildGiftBox();                    // "Box"
ModelData BuildPalm();                       // "Palm"
// A distance marker of the bouquet lane: a post with a round sign that
// shows `score` (1 to 10) in big digits, facing −z; its colour goes from
// red (1) through orange to green (10). Part "LaneMarker".
ModelData BuildLaneMarker(int score);

// Obstacles, saturated so they read as danger.
// "ObstacleStack": parts "Box1".."Box6" (`StackParts::Box(n)`), each centred on its own origin.
ModelData BuildObstacleStack();
// "Shredder": parts "Frame" and "Blades" (spins about its local x axis).
ModelData BuildShredder();

// The obstacles' part names, which the level scenes look up.
namespace StackParts {
inline constexpr int kBoxes = 6;
inline std::string Box(int n) { return "Box" + std::to_string(n); }  // n from 1 to kBoxes
}  // namespace StackParts
namespace ShredderParts {
inline constexpr const char* Frame = "Frame";
inline constexpr const char* Blades = "Blades";
}  // namespace ShredderParts

// Pickups, centred on their origin (they float and turn).
ModelData BuildPickupVeil();     // "PickupVeil"
ModelData BuildPickupDress();    // "PickupDress"
ModelData BuildPickupBouquet();  // "PickupBouquet"
ModelData BuildPickupHeels();    // "PickupHeels"
ModelData BuildPickupWings();    // "PickupWings", the flight pick-up: spread wings under a halo
ModelData BuildMudPuddle();      // "MudPuddle", lying on y = 0
ModelData BuildDiamond();        // "Diamond", a cyan gem

}  // namespace engine
