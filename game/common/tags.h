// The tags the scenes give their objects and the triggers test. Every trigger
// that reacts to runners tests `kBridge` first and then takes the runner.
#pragma once

namespace game::tags {

inline constexpr const char* kBridge = "Bridge";            // every runner's body trigger
inline constexpr const char* kFloor = "Floor";              // walkable surfaces
inline constexpr const char* kDead = "Dead";                // the water
inline constexpr const char* kFinishPoint = "FinishPoint";  // the finish trigger
inline constexpr const char* kBackBumper = "BackBumper";    // each runner's rear bumper
inline constexpr const char* kMainCamera = "MainCamera";

}  // namespace game::tags
