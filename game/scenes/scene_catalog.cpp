#include "game/scenes/scene_catalog.h"

#include <cstdio>

#include "game/flow/main_controller.h"
#include "game/scenes/game_operations.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/loading_scene.h"
#include "platform/scene/world.h"
#include "platform/storage/files.h"

namespace game {

namespace {

std::string LevelPath(const std::string& dir, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.json", number);
    return dir + "/" + name;
}

}  // namespace

engine::Result<LevelSet> LoadLevelSet(const std::string& levelsDir) {
    RegisterGameOperations();
    LevelSet set;
    for (int k = 1; k < 100; ++k) {
        if (k == MainController::kBonusScene) continue;
        std::string path = LevelPath(levelsDir, k);
        if (!engine::Files::Exists(path)) break;
        auto level = LoadLevelFile(path, LevelScreenNames());
        if (!level) return engine::Result<LevelSet>::Error(level.error());
        set.levels.push_back(std::make_shared<const LevelFile>(std::move(level.value())));
    }
    if (set.levels.empty()) return engine::Result<LevelSet>::Error(LevelPath(levelsDir, 1) + ": missing");
    std::string bonusPath = LevelPath(levelsDir, MainController::kBonusScene);
    if (engine::Files::Exists(bonusPath)) {
        auto bonus = LoadLevelFile(bonusPath, LevelScreenNames());
        if (!bonus) return engine::Result<LevelSet>::Error(bonus.error());
        set.bonus = std::make_shared<const LevelFile>(std::move(bonus.value()));
    }
    return set;
}

void RegisterScenes(engine::World& world, const LevelSet& set) {
    int count = static_cast<int>(set.levels.size());
    world.scenes().Register(0, "Main", [count] { BuildLoadingScene(count); });
    for (int k = 1; k <= count; ++k) {
        auto file = set.levels[static_cast<size_t>(k - 1)];
        world.scenes().Register(k, "Level" + std::to_string(k), [file] { BuildLevelScene(*file); });
    }
    if (set.bonus) {
        auto file = set.bonus;
        world.scenes().Register(MainController::kBonusScene, "BonusLevel", [file] { BuildLevelScene(*file); });
    }
}

}  // namespace game
