// The bouquet lane of a level scene: the throw point, the camera mark of the
// throw, the landing point and the catcher, father and groom who wait there,
// the distance markers along the lane and the throw's behaviours with the
// speed meter's template. The throw itself drives them; until then the
// catcher and the markers stay hidden and the others stand at the far end.
#pragma once

#include "game/scenes/level_file.h"

namespace engine {
class GameObject;
}

namespace game {

namespace bouquet_lane_names {
inline constexpr const char* kLane = "BouquetLane";
inline constexpr const char* kThrowPoint = "ThrowPoint";
inline constexpr const char* kThrowCamera = "ThrowCamera";
inline constexpr const char* kLanding = "BouquetLanding";
inline constexpr const char* kCatcher = "Catcher";
inline constexpr const char* kFather = "Father";
inline constexpr const char* kThrowGroom = "ThrowGroom";
inline constexpr const char* kGroomPoint = "GroomPoint";
inline constexpr const char* kMeters = "Meters";
inline constexpr const char* kConfetti = "Confetti";
// What stands below the lane, in the order it is built.
inline constexpr const char* kChildren[] = {kThrowPoint, kThrowCamera, kLanding,    kCatcher,
                                            kFather,     kThrowGroom,  kGroomPoint, kMeters};
// The markers, one for each score: "Meter1" … "Meter10".
inline constexpr int kMarkers = 10;
}  // namespace bouquet_lane_names

// Inside the current build scope; null when the file has no lane.
engine::GameObject* BuildBouquetLane(const LevelFile& file);

}  // namespace game
