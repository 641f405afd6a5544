// A level scene: the long-lived services, the 3D level from its file, the
// level screen with its controllers, and the level record with the file's
// scripted events aimed at their objects.
#pragma once

#include <memory>

#include "game/scenes/level_diamonds.h"
#include "game/scenes/level_file.h"
#include "game/scenes/level_items.h"
#include "game/scenes/level_onboarding.h"
#include "game/scenes/level_rivals.h"
#include "game/scenes/level_runners.h"
#include "game/scenes/level_screen.h"
#include "game/scenes/level_world.h"
#include "game/scenes/race_screen.h"
#include "game/scenes/shop_screen.h"
#include "game/scenes/wallet_screen.h"
#include "platform/scene/scene_manager.h"

namespace game {

class Level;

struct LevelScene {
    LevelWorld world;
    LevelScreen screen;
    LevelRunners runners;
    RaceScreen race;
    LevelRivals rivals;
    Level* level = nullptr;
    WalletScreen wallet;
    LevelDiamondObjects diamonds;
    LevelItems items;
    LevelOnboardingObjects onboarding;
    ShopScreen shop;
};

// Inside the current build scope (a scene build, or a test's own scope).
LevelScene BuildLevelScene(const LevelFile& file);
// The same build in steps, for a background load.
engine::BuildSteps LevelSceneSteps(std::shared_ptr<const LevelFile> file);

}  // namespace game
