/*
 * Turns a folder of numbered level files into registered scenes. ListLevelFiles finds the paths,
 * LoadLevelSet reads them into a LevelSet, and RegisterScenes gives the world a builder for each
 * level. CannotWrap is a separate check that LoadLevelSet does not make, so the caller has to ask
 * for it.
 */
#include "game/scenes/scene_catalog.h"

#include <cstdio>

#include "game/flow/main_controller.h"
#include "game/scenes/game_operations.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/loading_scene.h"
#include "platform/scene/world.h"
#include "platform/storage/files.h"

namespace game {

std::string LevelFilePath(const std::string& levelsDir, int scene) {
    char name[16];
    // Numbers below ten are padded to two digits: scene 3 gives `03.json`.
    std::snprintf(name, sizeof name, "%02d.json", scene);
    return levelsDir + "/" + name;
}

std::vector<LevelFileEntry> ListLevelFiles(const std::string& levelsDir) {
    std::vector<LevelFileEntry> out;
    for (int k = 1; k < 100; ++k) {
        if (k == MainController::kBonusScene) continue;
        std::string path = LevelFilePath(levelsDir, k);
        // The first gap ends the scan, so with 01, 02 and 04 in the folder only 1 and 2 are
        // listed.
        if (!engine::Files::Exists(path)) break;
        out.push_back({k, path});
    }
    std::string bonus = LevelFilePath(levelsDir, MainController::kBonusScene);
    if (engine::Files::Exists(bonus)) out.push_back({MainController::kBonusScene, bonus});
    return out;
}

engine::Result<LevelSet> LoadLevelSet(const std::string& levelsDir) {
    RegisterGameOperations();
    std::vector<LevelFileEntry> entries = ListLevelFiles(levelsDir);
    // A folder that holds only the bonus file gives a list that is not empty but starts at 28, so
    // the first entry's number is checked as well.
    if (entries.empty() || entries.front().scene != 1)
        return engine::Result<LevelSet>::Error(LevelFilePath(levelsDir, 1) + ": missing");
    LevelSet set;
    for (const LevelFileEntry& entry : entries) {
        auto level = LoadLevelFile(entry.path, LevelScreenNames());
        if (!level) return engine::Result<LevelSet>::Error(level.error());
        auto file = std::make_shared<const LevelFile>(std::move(level.value()));
        if (entry.scene == MainController::kBonusScene)
            set.bonus = std::move(file);
        else
            set.levels.push_back(std::move(file));
    }
    return set;
}

std::string CannotWrap(const LevelSet& set, const std::string& levelsDir) {
    // The limit comes from `kWrapScene`, but the message spells its numbers out, so the two must
    // be changed together.
    if (set.levels.size() >= static_cast<size_t>(MainController::kWrapScene)) return {};
    return levelsDir + ": " + std::to_string(set.levels.size()) +
           " level files; play wraps to level 9 once they run out, so at least nine are needed";
}

void RegisterScenes(engine::World& world, const LevelSet& set) {
    int count = static_cast<int>(set.levels.size());
    world.scenes().Register(0, "Main", [count] { BuildLoadingScene(count); });
    for (int k = 1; k <= count; ++k) {
        // The callback holds its own shared pointer, so the level stays alive after `set` is gone.
        auto file = set.levels[static_cast<size_t>(k - 1)];
        world.scenes().RegisterSteps(k, "Level" + std::to_string(k), [file] { return LevelSceneSteps(file); });
    }
    if (set.bonus) {
        auto file = set.bonus;
        world.scenes().RegisterSteps(MainController::kBonusScene, "BonusLevel",
                                     [file] { return LevelSceneSteps(file); });
    }
}

}  // namespace game
