// The speed meter of the bouquet throw as a template: a dial in the lower
// part of the screen with its swinging needle, and the tap hint above it.
// The throw control makes one hidden copy under the level's UI controller.
#pragma once

#include "platform/scene/prefab.h"

namespace game {

namespace speed_meter_names {
inline constexpr const char* kMeter = "SpeedMeter";
inline constexpr const char* kDial = "SpeedMeterDial";
inline constexpr const char* kNeedle = "Needle";
inline constexpr const char* kTutorial = "SpeedMeterTutorial";
}  // namespace speed_meter_names

engine::Prefab SpeedMeterTemplate();

}  // namespace game
