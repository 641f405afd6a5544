// The app state as at start: the run's level values, the services' single
// instances, the clocks, the stored settings, the SDKs and the logs. A world
// is dropped without its objects' calls, so whatever single instances its
// objects set are let go of here. Shared by the game tests and the level
// fuzzer; no test framework in it.
#pragma once

#include "game/flow/level_controller.h"
#include "game/flow/level_result.h"
#include "game/flow/main_controller.h"
#include "game/persistence/data_manager.h"
#include "game/scenes/game_operations.h"
#include "game/services/config_debug.h"
#include "game/services/sdk_first_init.h"
#include "game/settings/sfx_manager.h"
#include "game/shop/shop_content.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/sdk/sdk_services.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "tests/game/scratch_folder.h"

namespace game::testing {

inline void ResetRunState() {
    LevelController::ResetLevelValues();
    MainController::levelCount = 0;
    SfxManager::ResetInstance();
    ConfigDebug::ResetInstance();
    SdkFirstInit::ResetInstance();
    DataManager::ResetInstance();
    DataManager::ResetMarks();
    ClearShopContent();
    // The save files a scene writes go to a folder of this process's own,
    // emptied for every run.
    engine::DataFolder::Set(ScratchDataFolder());
    LevelResults().Clear();
    engine::Time::Reset();
    engine::SdkServices::ResetAll();
    engine::Debug::Clear();
    engine::StoredSettings::Shared().DeleteAll();
    RegisterGameOperations();
}

}  // namespace game::testing
