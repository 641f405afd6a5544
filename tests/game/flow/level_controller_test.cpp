// One level scene from the start tap to the result panels: the countdown,
// the once-only guards, the counters, the level events and the panels.
#include "game/flow/level.h"
#include "game/flow/touch_down.h"
#include "game/runners/controller.h"
#include "game/scenes/level_scene.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;
using LC = LevelController;

namespace {

// A level scene entered as the loading scene would leave it.
struct LevelSceneTest : GameTest {
    // Replaced on every Enter, so a pointer taken from it in one turn of a loop must not be used
    // in the next.
    LevelScene scene;

    // Sets by hand the static counters that the loading scene would otherwise fill in. levelIndex
    // is the number shown to the player and currentLevelIndex the scene position; they can differ.
    // lastLevel is one below the position but at least 1: position 3 gives 2, position 1 gives 1.
    // The extra text is spliced into the level's JSON, so it has to end with a comma.
    void Enter(int levelIndex, int currentLevelIndex, const std::string& extra = "") {
        LC::levelIndex = levelIndex;
        LC::currentLevelIndex = currentLevelIndex;
        LC::currentLevel = currentLevelIndex;
        LC::lastLevel = currentLevelIndex > 1 ? currentLevelIndex - 1 : 1;
        LC::playerName = "Ayşe";
        LevelFile file = TestLevel(extra);
        // TryAgain goes to scene 0, so that scene has to exist; it is left empty so that nothing
        // moves on from it.
        world.scenes().Register(0, "Main", [] {});
        world.scenes().Register(currentLevelIndex, "Level", [this, file] { scene = BuildLevelScene(file); });
        world.scenes().LoadScene(currentLevelIndex);
        Frames(2);
    }
    LevelController* lc() { return scene.screen.levelController; }
    TouchDown* touch() { return scene.screen.touchDown; }
    // Searches the whole object list so that inactive objects are found too. Destroyed ones are
    // skipped because a loop that enters the scene again may still have the old objects of the
    // same name in the list.
    engine::GameObject* Named(const std::string& name) {
        for (const auto& o : world.objects())
            if (o->name == name && !o->destroyed()) return o.get();
        return nullptr;
    }
    // An object under an inactive parent counts as not shown, and so does a name that is not in
    // the scene. Only a true result proves that the name exists.
    bool Shown(const std::string& name) {
        engine::GameObject* o = Named(name);
        return o && o->activeInHierarchy();
    }
};

TEST_F(LevelSceneTest, TheStartShowsTheLevelNumberAndTheName) {
    // Level number 7 in scene 3: the texts must follow the number and not the scene position.
    Enter(7, 3);
    EXPECT_EQ(lc()->currentLevelTxt->text, "7");
    EXPECT_EQ(lc()->levelCountTxt->text, "Level 7");
    EXPECT_EQ(lc()->playerNameInput->text(), "Ayşe");
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_TRUE(Shown("TapPrompt"));
    EXPECT_FALSE(Shown("Countdown"));
    EXPECT_FALSE(Shown("LevelCompleted"));
    EXPECT_FALSE(Shown("LevelFail"));
}

TEST_F(LevelSceneTest, TheFirstLevelShowsTheFirstStartButtonOnly) {
    struct Case {
        int currentLevelIndex;
        bool first, second;
    };
    for (Case c : {Case{1, true, false}, Case{2, false, true}}) {
        // The counters and flags are static and outlive the scene, so each turn starts from a
        // cleared state.
        ResetRunState();
        Enter(c.currentLevelIndex, c.currentLevelIndex);
        EXPECT_EQ(Shown("PlayButton"), c.first) << c.currentLevelIndex;
        EXPECT_EQ(Shown("PlayButton2"), c.second) << c.currentLevelIndex;
    }
}

TEST_F(LevelSceneTest, TheCountdownLastsOneOrTwoAndThreeQuarterSeconds) {
    struct Case {
        const char* extra;
        double seconds;
    };
    for (Case c : {Case{"\"isSwipeControl\":true,", 1.0}, Case{"", 2.75}}) {
        ResetRunState();
        Enter(2, 2, c.extra);
        touch()->StartGame();
        EXPECT_TRUE(Shown("Countdown"));
        EXPECT_FALSE(Shown("TapPrompt"));
        EXPECT_FALSE(Shown("ShopButton"));
        // The end is bracketed by 0.05 s on each side: for 2.75 s the race is still waiting at
        // 2.70 s and running at 2.80 s.
        Seconds(c.seconds - 0.05);
        EXPECT_FALSE(LC::gameRunning) << c.seconds;
        Seconds(0.1);
        EXPECT_TRUE(LC::gameRunning) << c.seconds;
        EXPECT_FALSE(Shown("Countdown"));
        EXPECT_FALSE(Shown("StartArea"));
        EXPECT_TRUE(Shown("Progression"));
    }
}

TEST_F(LevelSceneTest, ASecondTapStartsNoSecondCountdown) {
    Enter(2, 2);
    touch()->StartGame();
    Seconds(2.0);
    touch()->StartGame();  // still counting down
    // 2.8 s after the first tap, just past its 2.75 s. A countdown restarted by the second tap
    // would run until 4.75 s.
    Seconds(0.8);
    EXPECT_TRUE(LC::gameRunning) << "the first countdown was not restarted";
    // With the race flag clear, a refused third tap can only be due to the start having been used
    // already. The 3 s that follow are longer than a full countdown.
    LC::gameRunning = false;  // as a race end would
    touch()->StartGame();
    Seconds(3);
    EXPECT_FALSE(LC::gameRunning);
    EXPECT_FALSE(Shown("Countdown"));
}

// A level that ends while its countdown runs (a scripted end, a skip) starts
// no race behind its result: the race flag stays clear, so the next pass
// through the loading scene reads the stored counters back.
TEST_F(LevelSceneTest, ALevelEndedDuringTheCountdownStartsNoRace) {
    struct Case {
        const char* name;
        // A member pointer, so that the same steps run for both ways of ending a level.
        void (LevelController::*end)();
    };
    for (Case c :
         {Case{"complete", &LevelController::CompleteLevelSetup}, Case{"fail", &LevelController::FailLevelSetup}}) {
        ResetRunState();
        Enter(2, 2);
        touch()->StartGame();
        Seconds(1.0);
        (lc()->*c.end)();
        // 3.5 s after the tap in all, well past the 2.75 s at which the countdown would have
        // started the race.
        Seconds(2.5);
        EXPECT_FALSE(LC::gameRunning) << c.name;
        ASSERT_NE(lc()->player, nullptr);
        EXPECT_FALSE(lc()->player->activate) << c.name;
        EXPECT_FALSE(Shown("Countdown")) << c.name;
        EXPECT_FALSE(Shown("Progression")) << c.name;
    }
}

TEST_F(LevelSceneTest, ABonusLevelShowsNoProgressionAndStoresItsFlag) {
    Enter(5, 5, "\"isBonusLevel\":true,\"isSwipeControl\":true,");
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("currentBonus", -1), 1);
    touch()->StartGame();
    Seconds(1.1);
    EXPECT_TRUE(LC::gameRunning);
    EXPECT_FALSE(Shown("Progression"));
}

TEST_F(LevelSceneTest, CompletingANormalLevel) {
    // Number 6 and position 4 differ on purpose, so each check below shows which of the two
    // counters was used.
    Enter(6, 4);
    LC::gameRunning = true;
    lc()->CompleteLevelSetup();
    EXPECT_FALSE(LC::gameRunning);
    EXPECT_TRUE(Shown("LevelCompleted"));
    EXPECT_TRUE(Shown("ResultBackground"));
    EXPECT_FALSE(Shown("Progression"));
    EXPECT_EQ(LC::levelIndex, 7);
    EXPECT_EQ(LC::currentLevelIndex, 5);
    auto& settings = engine::StoredSettings::Shared();
    EXPECT_EQ(settings.GetInt("LevelIndex"), 7);
    EXPECT_EQ(settings.GetInt("CurrentLevelIndex"), 5);
    // Still the value set on entry, 4 - 1; completing the level stores lastLevel without moving it
    // to the level just played.
    EXPECT_EQ(settings.GetInt("LastLevel"), 3);
    auto complete = Events("level_complete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].Find("level")->intValue(), 6) << "the level index before it advances";
    auto named = Events("level_completed");
    ASSERT_EQ(named.size(), 1u);
    // The named event carries the scene position, 4, while the predefined event above carries the
    // level number, 6.
    EXPECT_EQ(named[0].Find("params")->Dump(), R"({"Level Number: ":4,"Level Name : ":"Test Level"})");
    // The order: the predefined event first.
    auto lines = engine::EventLog::Lines();
    // A text that is not found gives the end of the list, so a missing first event fails the
    // comparison. A missing second one would pass it, but its count was checked above.
    auto at = [&](const char* text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_LT(at("\"action\":\"complete\""), at("level_completed"));
}

// Stored counters at the top of their range stay there: one more level or
// one more reward must not wrap them negative.
TEST_F(LevelSceneTest, CountersAtTheTopStayThereAfterALevel) {
    constexpr int kTop = 2147483647;
    auto& settings = engine::StoredSettings::Shared();
    // Room for 5 more; adding the reward of 40 would pass the largest int by 35.
    settings.SetInt("diamondCount", kTop - 5);
    Enter(kTop, kTop);
    lc()->CompleteLevelSetup();
    EXPECT_EQ(LC::levelIndex, kTop);
    EXPECT_EQ(LC::currentLevelIndex, kTop);
    EXPECT_EQ(settings.GetInt("LevelIndex"), kTop);
    EXPECT_EQ(settings.GetInt("CurrentLevelIndex"), kTop);
    EXPECT_EQ(settings.GetInt("diamondCount"), kTop);  // the reward (40) does not fit: the wallet is full
}

TEST_F(LevelSceneTest, CompletingABonusLevel) {
    Enter(5, 5, "\"isBonusLevel\":true,");
    // Entry does not set this flag, so it is raised here to show that completing the bonus level
    // clears it.
    LC::loadBonusLevel = true;
    lc()->CompleteLevelSetup();
    EXPECT_FALSE(LC::loadBonusLevel);
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("currentBonus", -1), 0);
    EXPECT_EQ(LC::currentLevelIndex, 6);
    EXPECT_TRUE(Events("level_completed").empty());
    auto bonus = Events("bonus_level_completed");
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus[0].Find("params")->Find("Level Number: ")->intValue(), 6) << "the advanced level index";
}

TEST_F(LevelSceneTest, ANormalLevelCompletedWhileABonusIsDueKeepsItsPlace) {
    Enter(4, 4);
    LC::loadBonusLevel = true;
    lc()->CompleteLevelSetup();
    // The number advances but the position waits for the bonus level. Completing that one moves
    // the position, as the test above shows, so the pair advances it by one in all.
    EXPECT_EQ(LC::currentLevelIndex, 4);
    EXPECT_EQ(LC::levelIndex, 5);
}

TEST_F(LevelSceneTest, TheTripleRewardButtonComesOneSecondAfterCompletion) {
    Enter(2, 2);
    lc()->CompleteLevelSetup();
    Seconds(0.95);
    EXPECT_FALSE(Shown("Claimx3Button"));
    Seconds(0.1);
    EXPECT_TRUE(Shown("Claimx3Button"));
}

// A second GameEnd (a second finish, the interstitial button) must not
// advance the counters or report the level twice.
TEST_F(LevelSceneTest, EachResultStepRunsOncePerScene) {
    Enter(3, 3);
    std::vector<LevelResult> results;
    LevelResults().Add([&](const LevelResult& r) { results.push_back(r); });
    lc()->CompleteLevelSetup();
    lc()->CompleteLevelSetup();
    // The button ends the level as well, so it goes through the same guard. Its log line is still
    // written, which shows that the call itself was made.
    lc()->ShowInterstitial();
    EXPECT_EQ(LC::levelIndex, 4);
    EXPECT_EQ(LC::currentLevelIndex, 4);
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("LevelIndex"), 4);
    EXPECT_EQ(Events("level_complete").size(), 1u);
    EXPECT_EQ(Events("level_completed").size(), 1u);
    EXPECT_EQ(LogLines().back(), "Clicked Show Interstitial Button");
    // Losing has a guard of its own: it still reports once after a completion. Five calls
    // therefore leave two results, one for each kind.
    lc()->FailLevelSetup();
    lc()->FailLevelSetup();
    EXPECT_EQ(Events("level_failed").size(), 1u);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].complete);
    // The result carries the number of the level that was played, taken before the counter moved
    // on to 4.
    EXPECT_EQ(results[0].levelIndex, 3);
    EXPECT_FALSE(results[1].complete);
}

TEST_F(LevelSceneTest, ALostLevelShowsTheFailPanelAndChangesNoValue) {
    Enter(3, 3);
    // Raised first, because only a set flag can show that losing does not clear it.
    LC::gameRunning = true;
    lc()->FailLevelSetup();
    EXPECT_TRUE(lc()->levelFailed);
    EXPECT_TRUE(Shown("LevelFail"));
    EXPECT_TRUE(Shown("ResultBackground"));
    EXPECT_FALSE(Shown("LevelCompleted"));
    EXPECT_TRUE(LC::gameRunning) << "a loss leaves the race flag alone";
    EXPECT_EQ(LC::levelIndex, 3);
    EXPECT_FALSE(engine::StoredSettings::Shared().HasKey("LevelIndex"));
    auto failed = Events("level_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].Find("arg")->stringValue(), "Test Level");
}

TEST_F(LevelSceneTest, TheABEventsGoOutInTheFirstLevelSceneOfARunOnly) {
    RegisterScenes(world, TestLevelSet(3));
    world.scenes().LoadScene("Main");
    Frames(kLoadFrames);
    // Two completions lead through scenes 1 and 2 into scene 3. Three level scenes have then
    // started, yet each of the two group events is logged once.
    for (int k = 0; k < 2; ++k) {
        world.FindObjectOfType<LevelController>()->CompleteLevelSetup();
        world.FindObjectOfType<LevelController>()->NextLevel();
        Frames(kLoadFrames);
    }
    EXPECT_EQ(ActiveScene(world), 3);
    auto ab = Events("ab_experiment_group");
    ASSERT_EQ(ab.size(), 2u);
    EXPECT_EQ(ab[0].Find("params")->Dump(), R"({"obstacle":0})");
    EXPECT_EQ(ab[1].Find("params")->Dump(), R"({"fever":0})");
    EXPECT_EQ(world.FindObjectsOfType<SfxManager>().size(), 1u) << "later scenes' copies destroy themselves";
}

TEST_F(LevelSceneTest, TheRaceEndClearsTheRaceFlagAndRunsTheEndEvents) {
    // The countdown object serves as the target because it starts hidden, so its appearance shows
    // when the end event ran.
    Enter(
        2, 2,
        R"("events":{"levelEnd":[{"target":"Countdown","operation":"GameObject.SetActive","argument":true,"delay":0.5}]},)");
    LC::gameRunning = true;
    scene.level->LevelEnd();
    EXPECT_FALSE(LC::gameRunning);
    Seconds(0.45);
    EXPECT_FALSE(Shown("Countdown"));
    Seconds(0.1);
    EXPECT_TRUE(Shown("Countdown"));
}

TEST_F(LevelSceneTest, SetEventRunsItsActionOnceAfterTheDelay) {
    Enter(2, 2);
    int runs = 0;
    lc()->SetEvent([&] { ++runs; }, 0.5f);
    Seconds(0.45);
    EXPECT_EQ(runs, 0);
    // 1.45 s in all, enough for a repeating timer of 0.5 s to have run twice.
    Seconds(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(LevelSceneTest, TryAgainMarksARetryAndGoesBackToTheLoadingScene) {
    Enter(4, 4);
    lc()->TryAgain();
    // The flag tells the loading scene to replay the level, and that scene clears it. Scene 0 is
    // empty here, so it stays set.
    EXPECT_TRUE(LC::restarted);
    Frames(1);
    EXPECT_EQ(ActiveScene(world), 0);
}

}  // namespace
