#include <cstdio>

#include "game/app/content_paths.h"
#include "game/flow/touch_down.h"
#include "game/scenes/level_scene.h"
#include "platform/sdk/random_names.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

// Each shipped level raced by a bride nobody steers: the rivals follow
// their waypoints to the groom and she does not win.
struct ShippedLevelTest : RaceTest, ::testing::WithParamInterface<int> {
    ShippedLevelTest() { RandomNames::SetNames({"Ada", "Bea", "Cleo"}); }
    ~ShippedLevelTest() override { RandomNames::SetNames({}); }
};

TEST_P(ShippedLevelTest, ABrideWhoIsNeverSteeredLosesToTheRivals) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/%02d.json", GetParam());
    auto parsed = LoadLevelFile(ContentPath(name), LevelScreenNames());
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    LevelController::levelIndex = GetParam();
    LevelController::currentLevelIndex = GetParam();
    world.BeginBuild();
    LevelScene scene = BuildLevelScene(parsed.value());
    world.EndBuild();
    ASSERT_EQ(scene.rivals.rivals.size(), 3u);
    std::vector<LevelResult> results;
    LevelResults().Add([&](const LevelResult& r) { results.push_back(r); });
    Frames(2);
    scene.screen.touchDown->StartGame();
    for (int i = 0; i < 40 * 60 && results.empty(); ++i) {
        if (scene.screen.uiController->instruction && scene.screen.uiController->instruction->activeSelf())
            scene.screen.uiController->CloseInstruction();
        Frames(1);
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].complete);
    EXPECT_TRUE(scene.screen.levelController->isFinishedAI);
    // She lost at the line, not in the water.
    EXPECT_FALSE(scene.runners.player->groundDetection->fallStarted());
    EXPECT_NE(scene.runners.player->GetComponent<LevelEndKiss>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Range(1, 10));

}  // namespace
}  // namespace game::testing
