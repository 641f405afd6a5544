// The level counters and the loading scene: which scene is played, what is
// stored and logged, and the progress bar.
#include <algorithm>
#include <map>

#include "game/flow/main_controller.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;
using LC = LevelController;

namespace {

// One pass through the loading scene: the stored counters and the retry flag go in; the scene
// reached, the level number, the log and the stored keys come out.
struct LoaderCase {
    const char* name;
    std::map<std::string, int> stored;  // before the loading scene starts
    bool restarted;
    int expectedScene;
    int expectedLevelIndex;
    // Only the first lines of the log are compared; whatever the level scene logs later does not
    // matter.
    std::vector<std::string> expectedLog;
    std::map<std::string, int> expectedStored;  // after; absent keys stay absent
};

// The table runs on this fixture. Tests that need several passes or values set in memory use
// GameTest directly.
struct LoaderTest : GameTest, ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoaderTest, PicksTheSceneStoresAndLogs) {
    const LoaderCase& c = GetParam();
    auto& settings = engine::StoredSettings::Shared();
    // Has to happen before the load, since the loading scene picks its level from these keys.
    for (const auto& [key, value] : c.stored) settings.SetInt(key, value);
    LC::restarted = c.restarted;
    LevelSet set = TestLevelSet(9);
    RegisterScenes(world, set);
    world.scenes().LoadScene("Main");
    Frames(kLoadFrames);
    EXPECT_EQ(ActiveScene(world), c.expectedScene);
    EXPECT_EQ(LC::currentLevel, c.expectedScene);
    EXPECT_EQ(LC::levelIndex, c.expectedLevelIndex);
    EXPECT_EQ(MainController::levelCount, 9);
    EXPECT_FALSE(LC::restarted);
    std::vector<std::string> log = LogLines();
    // Stops the test if the log is too short, because the next line would otherwise step past its
    // end.
    ASSERT_GE(log.size(), c.expectedLog.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + c.expectedLog.size()), c.expectedLog);
    for (const auto& [key, value] : c.expectedStored) EXPECT_EQ(settings.GetInt(key, -1), value) << key;
    for (const char* key : {"CurrentLevel", "LastLevel", "CurrentLevelIndex", "LevelIndex"})
        if (!c.expectedStored.count(key)) {
            // A key the case does not list must be there exactly if it was stored beforehand.
            // After a fresh install none of the four may appear; merely loading a level does not
            // write them.
            EXPECT_EQ(settings.HasKey(key), c.stored.count(key) > 0) << key;
        }
}

// Each case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. In the wrap case position 10 is past the nine levels: the position
// returns to 9 while the level number stays 10. A position below 1 is played as 1, but the stored
// value is left as it was.
INSTANTIATE_TEST_SUITE_P(
    Counters, LoaderTest,
    ::testing::Values(LoaderCase{"FreshInstall", {}, false, 1, 1, {"Level count küçük", "1"}, {}},
                      LoaderCase{"AfterCompletions",
                                 {{"CurrentLevelIndex", 4}, {"LevelIndex", 6}, {"LastLevel", 3}},
                                 false,
                                 4,
                                 6,
                                 {"Level count küçük", "4"},
                                 {}},
                      LoaderCase{"WrapAfterTheLastLevel",
                                 {{"CurrentLevelIndex", 10}, {"LevelIndex", 10}, {"LastLevel", 9}},
                                 false,
                                 9,
                                 10,
                                 {"9"},
                                 {{"CurrentLevel", 9}, {"CurrentLevelIndex", 9}, {"LastLevel", 9}, {"LevelIndex", 10}}},
                      // Scene 0 is the loader itself and there is no scene below it.
                      LoaderCase{"APositionOfZeroPlaysLevelOne",
                                 {{"CurrentLevelIndex", 0}, {"LevelIndex", 4}},
                                 false,
                                 1,
                                 4,
                                 {"CurrentLevelIndex 0 is below 1; playing from 1", "Level count küçük", "1"},
                                 {{"CurrentLevelIndex", 0}}},
                      LoaderCase{"ANegativePositionPlaysLevelOneEvenOnARetry",
                                 {{"CurrentLevelIndex", -5}, {"LevelIndex", 4}},
                                 true,
                                 1,
                                 4,
                                 {"CurrentLevelIndex -5 is below 1; playing from 1", "Restart Level", "1"},
                                 {{"CurrentLevelIndex", -5}}},
                      LoaderCase{"RetryReplaysTheSameLevel",
                                 {{"CurrentLevelIndex", 3}, {"LevelIndex", 3}},
                                 true,
                                 3,
                                 3,
                                 {"Restart Level", "3"},
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, ARetryNeverWraps) {
    // The same position without a retry wraps to 9 and stores CurrentLevel, as in the table above.
    // Here the picked number stays 10 and the key is not written.
    engine::StoredSettings::Shared().SetInt("CurrentLevelIndex", 10);
    LC::restarted = true;
    RegisterScenes(world, TestLevelSet(9));
    world.scenes().LoadScene("Main");
    Frames(kLoadFrames);
    EXPECT_EQ(LC::currentLevel, 10);
    EXPECT_FALSE(engine::StoredSettings::Shared().HasKey("CurrentLevel"));
    EXPECT_EQ(LogLines()[0], "Restart Level");
}

TEST_F(GameTest, AnUnfinishedRaceKeepsTheValuesInMemory) {
    engine::StoredSettings::Shared().SetInt("CurrentLevelIndex", 5);
    // The set flag marks a race that never ended. The loading scene then skips the stored
    // counters, so position 2 in memory wins over the stored 5.
    LC::gameRunning = true;
    LC::currentLevelIndex = 2;
    LC::levelIndex = 7;
    RegisterScenes(world, TestLevelSet(9));
    world.scenes().LoadScene("Main");
    Frames(kLoadFrames);
    EXPECT_EQ(ActiveScene(world), 2);
    EXPECT_EQ(LC::levelIndex, 7);
}

// Completing every level of a two-level set, through the real buttons'
// operations, then the wrap on the next pass.
TEST_F(GameTest, CompletingLevelsAdvancesAndTheLastOneWraps) {
    RegisterScenes(world, TestLevelSet(2));
    // The wrap goes to scene 9 whatever the number of levels, and a set of two levels has no such
    // scene of its own.
    world.scenes().Register(9, "Level9", [] {});
    world.scenes().LoadScene("Main");
    Frames(kLoadFrames);
    auto& settings = engine::StoredSettings::Shared();
    for (int k = 1; k <= 2; ++k) {
        ASSERT_EQ(ActiveScene(world), k);
        auto* lc = world.FindObjectOfType<LevelController>();
        lc->CompleteLevelSetup();
        EXPECT_EQ(settings.GetInt("CurrentLevelIndex"), k + 1);
        EXPECT_EQ(settings.GetInt("LevelIndex"), k + 1);
        EXPECT_EQ(settings.GetInt("LastLevel"), 1) << "the stored last level lags one next-level step";
        // Only this step moves lastLevel on to the level just played, after the completion has
        // already stored the old value. In the second turn memory therefore goes from 1 to 2 while
        // the stored key still says 1.
        lc->NextLevel();
        EXPECT_EQ(LC::lastLevel, k);
        Frames(kLoadFrames);
    }
    // Position 3 is past the two levels, so this pass wraps and stores 9 under all three position
    // keys. The level number keeps counting and stays 3.
    EXPECT_EQ(ActiveScene(world), 9);
    EXPECT_EQ(settings.GetInt("CurrentLevel"), 9);
    EXPECT_EQ(settings.GetInt("CurrentLevelIndex"), 9);
    EXPECT_EQ(settings.GetInt("LastLevel"), 9);
    EXPECT_EQ(LC::levelIndex, 3);
}

TEST_F(GameTest, AFailedLevelAndARetryChangeNothingStored) {
    RegisterScenes(world, TestLevelSet(3));
    engine::StoredSettings::Shared().SetInt("CurrentLevelIndex", 2);
    engine::StoredSettings::Shared().SetInt("LevelIndex", 2);
    world.scenes().LoadScene("Main");
    Frames(kLoadFrames);
    auto* lc = world.FindObjectOfType<LevelController>();
    lc->FailLevelSetup();
    // The retry reads the same stored position again. Since losing wrote nothing, the pass ends in
    // scene 2 with the counters unchanged.
    lc->TryAgain();
    Frames(kLoadFrames);
    EXPECT_EQ(ActiveScene(world), 2);
    EXPECT_EQ(LC::levelIndex, 2);
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("CurrentLevelIndex"), 2);
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("LevelIndex"), 2);
    EXPECT_FALSE(engine::StoredSettings::Shared().HasKey("LastLevel"));
    auto failed = Events("level_failed"), restart = Events("level_restart");
    ASSERT_EQ(failed.size(), 1u);
    ASSERT_EQ(restart.size(), 1u);
    EXPECT_EQ(failed[0].Find("level")->intValue(), 2);
    EXPECT_EQ(restart[0].Find("level")->intValue(), 2);
}

TEST(ProgressText, TruncatesTowardZero) {
    struct Case {
        float progress;
        const char* text;
    };
    // 0.899 gives 89 where rounding would give 90. 0.45f lies slightly below 0.45: multiplied by
    // 100 in float it comes out as 45, while in double it would be cut to 44.
    for (Case c : {Case{0, "%0"}, Case{0.456f, "%45"}, Case{0.899f, "%89"}, Case{0.45f, "%45"}})
        EXPECT_EQ(MainController::ProgressText(c.progress), c.text) << c.progress;
}

// The bar follows the load, a step of the level's build a frame, then full
// with "%100" once the engine reports 0.9, and the level replaces the
// loading scene.
TEST_F(GameTest, TheBarShowsTheLoadAndJumpsToFullAtNinetyPercent) {
    LevelSet set = TestLevelSet(1);
    const size_t steps = LevelSceneSteps(set.levels[0]).size();
    // With a single step there would be no partial progress to see between empty and full.
    ASSERT_GT(steps, 1u);
    RegisterScenes(world, set);
    world.scenes().LoadScene("Main");
    Frames(2);  // the loading scene's first frame, then its loader, whose start waits a frame before loading
    auto* main = world.FindObjectOfType<MainController>();
    ASSERT_NE(main, nullptr);
    std::vector<std::string> texts;
    std::vector<float> fills;
    for (int i = 0; i < kLoadFrames && ActiveScene(world) == 0; ++i) {
        Frames(1);
        // The controller belongs to the loading scene, so its text and image must not be read once
        // the level has replaced that scene. The frame just run may have done so.
        if (ActiveScene(world) != 0) break;
        texts.push_back(main->m_Text->text);
        fills.push_back(main->fillImage->fillAmount());
    }
    EXPECT_EQ(ActiveScene(world), 1);
    ASSERT_FALSE(texts.empty());
    // The last sample before the switch, so the full bar is on screen for at least one frame.
    EXPECT_EQ(texts.back(), "%100");
    EXPECT_EQ(fills.back(), 1.0f);
    // The bar moves on with each step of the level's build, never back: the
    // first of them shows, at 0.9 of its share of the steps.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    // With 4 steps, for example, the first one shows 0.9 / 4 = 0.225, which is "%22".
    const std::string first = MainController::ProgressText(0.9f / static_cast<float>(steps));
    EXPECT_NE(std::find(texts.begin(), texts.end(), first), texts.end()) << first;
}

TEST_F(GameTest, ASecondLoadRequestWhileLoadingIsIgnored) {
    RegisterScenes(world, TestLevelSet(2));
    world.scenes().LoadScene("Main");
    // Until the first load is under way, its scene picked.
    for (int i = 0; i < kLoadFrames && world.scenes().backgroundLoadId() == 0; ++i) Frames(1);
    auto* main = world.FindObjectOfType<MainController>();
    // Without a load already under way, the call below would be the first request and not a
    // refused second one.
    ASSERT_TRUE(main->loadStarted);
    LC::currentLevel = 2;  // a second request would now load scene 2
    main->LoadScene(0);
    Frames(kLoadFrames);
    EXPECT_EQ(ActiveScene(world), 1);
}

TEST_F(GameTest, ADueBonusLevelLoadsTheBonusScene) {
    LevelSet set = TestLevelSet(2);
    // The bonus level is kept apart from the numbered ones, so it does not add to the level count.
    set.bonus = std::make_shared<const LevelFile>(TestLevel("\"isBonusLevel\":true,"));
    RegisterScenes(world, set);
    // Nothing is stored, so without this flag the pass would pick scene 1.
    LC::loadBonusLevel = true;
    world.scenes().LoadScene("Main");
    Frames(kLoadFrames);
    EXPECT_EQ(ActiveScene(world), MainController::kBonusScene);
    // Written when the level scene starts, so a 1 shows that the scene was built from the bonus
    // file.
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("currentBonus", -1), 1);
}

}  // namespace
