#include <cstdio>

#include "game/app/content_paths.h"
#include "game/flow/main_controller.h"
#include "game/flow/touch_down.h"
#include "game/runners/controller_ai.h"
#include "game/runners/wandering_ai.h"
#include "game/scenes/level_scene.h"
#include "platform/sdk/random_names.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

constexpr int kShippedLevels = 12;

// Each shipped level raced by a bride nobody steers, played as the level
// number of its scene (so from scene 10 on the rivals may take shortcuts).
struct ShippedLevelTest : RaceTest, ::testing::WithParamInterface<int> {
    ShippedLevelTest() { RandomNames::SetNames({"Ada", "Bea", "Cleo"}); }
    ~ShippedLevelTest() override { RandomNames::SetNames({}); }

    LevelScene Start() {
        char name[32];
        std::snprintf(name, sizeof name, "levels/%02d.json", GetParam());
        auto parsed = LoadLevelFile(ContentPath(name), LevelScreenNames());
        EXPECT_TRUE(parsed.ok()) << parsed.error();
        LevelController::levelIndex = GetParam();
        LevelController::currentLevelIndex = GetParam();
        MainController::levelCount = kShippedLevels;
        world.BeginBuild();
        LevelScene scene = BuildLevelScene(parsed.value());
        world.EndBuild();
        LevelResults().Add([this](const LevelResult& r) { results.push_back(r); });
        Frames(2);
        scene.screen.touchDown->StartGame();
        return scene;
    }
    void Frame(const LevelScene& scene) {
        if (scene.screen.uiController->instruction && scene.screen.uiController->instruction->activeSelf())
            scene.screen.uiController->CloseInstruction();
        Frames(1);
    }

    std::vector<LevelResult> results;
};

TEST_P(ShippedLevelTest, ABrideWhoIsNeverSteeredLoses) {
    LevelScene scene = Start();
    ASSERT_EQ(scene.rivals.rivals.size(), 3u);
    for (int i = 0; i < 60 * 60 && results.empty(); ++i) Frame(scene);
    ASSERT_EQ(results.size(), 1u) << "no result within a minute";
    EXPECT_FALSE(results[0].complete);
    // Either a rival beat her to the groom or she ran off the track into the water.
    EXPECT_TRUE(scene.screen.levelController->isFinishedAI || scene.runners.player->groundDetection->fallStarted());
}

// The rivals race on after the bride's fall; the first of them to the groom
// ends the race for them. From level 10 on some of them leave the track on
// the way for a shortcut across the water.
TEST_P(ShippedLevelTest, RivalsTakeShortcutsFromLevelTenOnly) {
    LevelScene scene = Start();
    bool shortcut = false;
    for (int i = 0; i < 70 * 60 && !scene.screen.levelController->isFinishedAI; ++i) {
        Frame(scene);
        for (ControllerAI* ai : scene.rivals.rivals) shortcut = shortcut || ai->wanderingAI->shortCutActive;
    }
    EXPECT_TRUE(scene.screen.levelController->isFinishedAI) << "no rival reached the groom";
    EXPECT_EQ(shortcut, GetParam() >= 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Range(1, kShippedLevels + 1));

}  // namespace
}  // namespace game::testing
