// Entry points of the race for scripted events: the rivals, their waypoint
// driver, the flags, the standings and the onboarding's scripted bride.
#pragma once

namespace game {

void RegisterRaceOperations();

}  // namespace game
