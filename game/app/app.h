// One run of the game: the data folder, the stored settings, every engine
// module in its place, the scenes, and the loop (windowed or headless).
#pragma once

#include "game/app/options.h"

namespace game {

// The process exit status: 0, or 1 with one clear line on standard error
// when the game cannot start.
int RunApp(const AppOptions& options);

}  // namespace game
