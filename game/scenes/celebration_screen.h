// The result's moments on the level screen: the confetti, the win and loss
// banners, and the celebration that plays them (see game/flow/celebration.h).
#pragma once

#include "game/scenes/level_screen.h"
#include "game/scenes/wallet_screen.h"

namespace game {

class Celebration;
class Controller;

// Inside the current build scope, after the wallet screen.
Celebration* BuildCelebration(const LevelScreen& screen, const WalletScreen& wallet, Controller* player);

}  // namespace game
