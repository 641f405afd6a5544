// Small level files and scene sets for game tests: a short straight track
// with everything a level scene needs, and the scenes registered as the app
// registers them.
#pragma once

#include <memory>
#include <string>

#include "game/scenes/level_file.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/level_screen.h"
#include "game/scenes/scene_catalog.h"
#include "tests/game/game_fixture.h"

namespace game::testing {

// `extra` is spliced into the top-level object (e.g. "\"isBonusLevel\":true,").
inline std::string LevelJson(const std::string& extra = "") {
    return "{" + extra + R"("levelName":"Test Level",
        "track":[{"model":"TrackStraight","position":[0,0,10],"length":20}],
        "starts":[[0,0,1],[-1,0,1],[1,0,1],[0,0,0]],
        "finish":{"position":[0,0,18]},
        "groom":{"position":[0,0.28,21],"rotationY":180},
        "kissPoint":[0,0.28,20],
        "camera":{"intro":{"position":[0,5,-6],"lookAt":[0,0,5]},"follow":{"position":[0,4,-5],"lookAt":[0,1,4]}}})";
}

inline LevelFile TestLevel(const std::string& extra = "") {
    auto parsed = ParseLevelFile("test.json", LevelJson(extra), LevelScreenNames());
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? parsed.value() : LevelFile{};
}

// `count` levels (each the test level, with `extra`), plus optional bonus and wrap scenes.
inline LevelSet TestLevelSet(int count, const std::string& extra = "") {
    LevelSet set;
    for (int k = 0; k < count; ++k) set.levels.push_back(std::make_shared<const LevelFile>(TestLevel(extra)));
    return set;
}

// Parses `json` as the level file `path` and builds its scene in `world`, as
// a scene load does; `file` keeps the parsed file for the test.
inline LevelScene BuildSceneFrom(engine::World& world, const std::string& path, const std::string& json,
                                 LevelFile& file) {
    auto parsed = ParseLevelFile(path, json, LevelScreenNames());
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    if (!parsed.ok()) return {};
    file = parsed.value();
    world.BeginBuild();
    LevelScene scene = BuildLevelScene(file);
    world.EndBuild();
    return scene;
}

// The scene the world shows, or −1.
inline int ActiveScene(engine::World& world) {
    const engine::SceneInfo* s = world.scenes().activeScene();
    return s ? s->number : -1;
}

}  // namespace game::testing
