// Everything the game keeps for the whole app run, whatever scene is loaded:
// the run's place in the level sequence, the level bar's bouquet choice, the
// number of level scenes, the long-lived services' single instances, the
// table of operations scene data may call, and the results reported so far.
// One object holds them all so that one call puts a run back to how the app
// starts (tests, the level fuzzer, a second run in one process). The classes
// that the game's definition gives these values keep their names for them
// (`LevelController::levelIndex`, `SfxManager::Instance()`, ...); those are
// views of the fields here.
#pragma once

#include <set>
#include <string>

#include "game/common/level_result.h"
#include "game/common/operation_registry.h"

namespace game {

class SfxManager;
class ConfigDebug;
class SdkFirstInit;

// The level controller's class-level values: 0, false or empty at app start,
// never reset by a scene load.
struct LevelValues {
    std::string playerName;
    int currentLevel = 0;
    int lastLevel = 0;
    int currentLevelIndex = 0;
    int levelIndex = 0;
    bool loadBonusLevel = false;
    bool gameRunning = false;
    bool restarted = false;
};

struct RunState {
    LevelValues level;
    bool bouqetActive = false;  // the current level ends with the bouquet throw (the level bar decides)
    int levelCount = 0;         // level scenes in the sequence, from the loading scene
    // The first copy of each long-lived service made in the run; a world that
    // is dropped without its objects' calls leaves them behind until a reset.
    SfxManager* sfxManager = nullptr;
    ConfigDebug* configDebug = nullptr;
    SdkFirstInit* sdkFirstInit = nullptr;
    OperationTable operations = BuiltInOperations();
    engine::Notification<const LevelResult&> results;
    engine::Notification<const VideoEvent&> videos;
    // Lookups by name that found nothing and have been said in the debug log
    // (each is said once per run).
    std::set<std::string> missingNamesSaid;

    static RunState& Current();
    // Every field back to its app-start value; the game's own operations are
    // registered again by whoever registered them (`RegisterGameOperations`).
    static void Reset();
};

// Writes the line to the debug log the first time in the run it comes.
void SayOnce(const std::string& line);

}  // namespace game
