// `altar-dash --validate-levels`: every level file of the content folder
// checked without playing (it loads; its scene's waypoints, navigation
// mesh, cry spots, generators and bouquet lane are sound) and then played
// by the autopilot. A table of the play-throughs on standard output; every
// problem, one line naming the level file, on standard error.
#pragma once

#include <iosfwd>
#include "game/app/level_playtest.h"

namespace game {

// 0 when every check passed and every level came to a result (a lost race
// is a result), else 1. `play.contentDir` is the content folder validated.
int ValidateLevels(const PlaytestSettings& play, std::ostream& out, std::ostream& err);

}  // namespace game
