// The race's widgets on the level screen: the player's place, the ranking
// bar with its two markers, the standings panel and the bar of level
// numbers, wired to the level controller and the start area.
#pragma once

#include "game/scenes/level_screen.h"

namespace game {

class RankingBar;
class Standings;
class LevelBar;

struct RaceScreen {
    RankingBar* rankingBar = nullptr;
    Standings* standings = nullptr;
    LevelBar* levelBar = nullptr;
};

// Inside the current build scope, after the level screen.
RaceScreen BuildRaceScreen(const LevelScreen& screen);

}  // namespace game
