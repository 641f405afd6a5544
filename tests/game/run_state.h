// The app state as at start (game/app/app_start.h): the game's run state, the
// clocks, the physics settings, the stored settings, the SDKs and the logs.
// A world is dropped without its objects' calls, so whatever single
// instances its objects set are let go of here too. Shared by the game tests
// and the level fuzzer; no test framework in it.
#pragma once

#include "game/app/app_start.h"
// What the game tests read of that state.
#include "game/common/level_result.h"
#include "game/common/run_state.h"
#include "game/flow/level_controller.h"
#include "game/flow/main_controller.h"
#include "game/scenes/game_operations.h"
#include "game/services/config_debug.h"
#include "game/services/sdk_first_init.h"
#include "game/settings/sfx_manager.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/sdk/sdk_services.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "tests/game/scratch_folder.h"

namespace game::testing {

inline void ResetRunState() {
    ResetToAppStart();
    // The save files a scene writes go to a folder of this process's own,
    // emptied for every run.
    engine::DataFolder::Set(ScratchDataFolder());
}

}  // namespace game::testing
