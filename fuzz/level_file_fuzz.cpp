// Feeds arbitrary bytes to the level reader. A file it refuses must come
// with an error naming the file; a file it accepts must build a scene that
// runs for a second without crashing, however odd its numbers.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/scenes/level_file.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/level_screen.h"
#include "platform/scene/world.h"
#include "tests/game/run_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::testing::ResetRunState();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = game::ParseLevelFile("fuzz.json", text, game::LevelScreenNames());
    if (!parsed.ok()) {
        if (parsed.error().rfind("fuzz.json: ", 0) != 0) std::abort();
        return 0;
    }
    {
        engine::World world;
        world.BeginBuild();
        game::BuildLevelScene(parsed.value());
        world.EndBuild();
        for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
    }
    game::testing::ResetRunState();
    return 0;
}
