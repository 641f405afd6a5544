// The game's standard animation state machines, with the parameter names the
// game sets. Each call builds the machine once and hands out the shared copy.
#pragma once

#include <string>

#include "platform/anim/animator_controller.h"

namespace engine::AnimatorControllers {

// The brides: flags "isRunning", "isWalking", "isFalling", "isJogging",
// "isFlying", "Angel", "Shit"; triggers "Helicopter", "ObstacleHit", "Kiss",
// "Cry", "isThrow", "Throw", "Attack". A second layer turns "Shit" into the
// value "Dirt".
ControllerPtr Bride();
// The body renderer's own machine: the flag "Shit" drives the value "Dirt".
ControllerPtr BrideBody();
// The groom and the bride's father: flags "isWalking", "Clapping"; trigger "Kiss".
ControllerPtr Groom();
// The bouquet catcher: trigger "Catch".
ControllerPtr Catcher();
// The bonus levels' horse: flag "Run".
ControllerPtr Horse();
// Pickups and the wing pickup: they bob until the trigger "Close" shrinks them away.
ControllerPtr Pickup();
ControllerPtr Wings();
// Obstacles: trigger "Action".
ControllerPtr Obstacle();
// The standings panel: integer "standing" (1 to 4) shows the panel with the
// highlight ("Highlight" child) on that row, rows `rowSpacing` apart downwards.
ControllerPtr Standings(float rowSpacing = 150);
// The speed meter: swings the child named `needle` (empty: the animator's own object).
ControllerPtr SpeedMeterNeedle(const std::string& needle = "");
// Pops in when enabled (the throw lane's distance markers).
ControllerPtr PopIn();
// A number that bounces when the trigger "Pop" fires.
ControllerPtr NumberPop();

}  // namespace engine::AnimatorControllers
