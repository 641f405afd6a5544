// Feeds arbitrary bytes to the level reader. A file it refuses must come
// with an error naming the file; a file it accepts must build a scene that
// runs for a second without crashing, however odd its numbers.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/flow/level_controller.h"
#include "game/flow/level_result.h"
#include "game/flow/main_controller.h"
#include "game/scenes/game_operations.h"
#include "game/scenes/level_file.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/level_screen.h"
#include "game/services/config_debug.h"
#include "game/services/sdk_first_init.h"
#include "game/settings/sfx_manager.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"
#include "platform/sdk/sdk_services.h"
#include "platform/storage/stored_settings.h"

namespace {

// A world is dropped without its objects' calls, so the singletons its
// objects set must be let go of by hand, as the game's tests do.
void ResetRunState() {
    game::LevelController::ResetLevelValues();
    game::MainController::levelCount = 0;
    game::SfxManager::ResetInstance();
    game::ConfigDebug::ResetInstance();
    game::SdkFirstInit::ResetInstance();
    game::LevelResults().Clear();
    engine::Time::Reset();
    engine::SdkServices::ResetAll();
    engine::Debug::Clear();
    engine::StoredSettings::Shared().DeleteAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool registered = (game::RegisterGameOperations(), true);
    (void)registered;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = game::ParseLevelFile("fuzz.json", text, game::LevelScreenNames());
    if (!parsed.ok()) {
        if (parsed.error().rfind("fuzz.json: ", 0) != 0) std::abort();
        return 0;
    }
    ResetRunState();
    {
        engine::World world;
        world.BeginBuild();
        game::BuildLevelScene(parsed.value());
        world.EndBuild();
        for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
    }
    ResetRunState();
    return 0;
}
