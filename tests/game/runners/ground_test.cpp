/*
 * Puts runners into the water and over the finish line, and checks what the rest of the level
 * shows afterwards. The water tests teleport a runner into a "Dead" trigger, let physics report
 * the contact, then step the clock across the delays after which the camera stops and the level
 * fails. The finish tests lay a floor, start the race and let her run into a trigger box by
 * herself. Results are read from the level controller, the haptic count and the runner's own
 * state.
 */
#include "game/camera/simple_follow_cam.h"
#include "game/common/show.h"
#include "game/flow/standings.h"
#include "game/runners/finish_action.h"
#include "platform/ui/text.h"
#include "tests/game/runners/runner_fixture.h"

namespace game::testing {
namespace {

// A bride over the sea: the level controller with its fail panel and lose
// text, the follow camera, and a "Dead" trigger she can be dropped into.
struct WaterTest : RunnerTest {
    WaterTest() {
        world.BeginBuild();
        lc = MakeLevelController();
        lc->levelFail = Hidden("LevelFail");
        lc->loseTxt = world.CreateObject("LoseText")->AddComponent<Text>();
        lc->feverParent = world.CreateObject("FeverParent");
        lc->standings = world.CreateObject("Standings")->AddComponent<Standings>();
        ui = MakeUIController();
        cam = world.CreateObject("Main Camera")->AddComponent<SimpleFollowCam>();
        world.EndBuild();
        p = MakePlayer({3, 5, 12});
        p->groundDetection->camFollow = cam;
        // The trigger is centred at y = -30, the height DropIntoWater uses, so she is inside it at
        // once and need not fall there.
        Box("Water", {0, -30, 0}, {200, 1, 200}, "Dead", true);
        Frames(1);
    }
    void DropIntoWater(ControllerPlayer* runner) { runner->transform()->SetPosition({3, -30, 12}); }

    LevelController* lc = nullptr;
    UIController* ui = nullptr;
    SimpleFollowCam* cam = nullptr;
    ControllerPlayer* p = nullptr;
};

TEST_F(WaterTest, AFallSplashesAtTheSeaAndFailsTheLevelAfterwards) {
    DropIntoWater(p);
    Frames(2);  // the next physics step delivers the contact
    GameObject* splash = p->groundDetection->waterParticle;
    EXPECT_TRUE(splash->activeSelf());
    // The splash takes her x and z, but its height is -41.56, not the trigger's -30.
    EXPECT_EQ(splash->transform()->position(), Vector3(3, -41.56f, 12));
    EXPECT_EQ(ui->haptic->playCount(), 1);
    EXPECT_TRUE(cam->enabled());
    Seconds(0.1);  // the camera stops following 0.05 s in
    EXPECT_FALSE(cam->enabled());
    EXPECT_FALSE(lc->levelFailed);
    Seconds(0.4);
    // 0.1 + 0.4 = 0.5 s have passed since the two contact frames, so the panel must still be
    // hidden; the next 0.1 s crosses the 0.55 s mark.
    EXPECT_FALSE(lc->levelFail->activeSelf());
    Seconds(0.1);  // 0.55 s after the contact
    EXPECT_TRUE(lc->levelFailed);
    EXPECT_TRUE(lc->levelFail->activeSelf());
    EXPECT_FALSE(lc->feverParent->activeSelf());
    EXPECT_EQ(lc->loseTxt->text, "Death Did Us Part...");
    EXPECT_FALSE(lc->standings->gameObject()->activeSelf());
}

TEST_F(WaterTest, ASecondTouchOfTheWaterDoesNotStartTheFallAgain) {
    int results = 0;
    LevelResults().Add([&](const LevelResult&) { ++results; });
    DropIntoWater(p);
    Frames(2);
    // She bobs out of the water and in again.
    p->transform()->SetPosition({3, -20, 12});
    Frames(2);
    DropIntoWater(p);
    Frames(2);
    EXPECT_TRUE(p->groundDetection->fallStarted());
    // Longer than the 0.55 s a failure takes, so a second fall would have had time to add its
    // result.
    Seconds(1.5);
    EXPECT_EQ(ui->haptic->playCount(), 1);
    EXPECT_EQ(results, 1);
}

TEST_F(WaterTest, AnAIRunnerGetsOnlyTheSplash) {
    ControllerPlayer* rival = MakePlayer({-4, 5, 20});
    rival->controllerId = 1;
    rival->transform()->SetPosition({-4, -30, 20});
    Frames(2);
    EXPECT_TRUE(rival->groundDetection->waterParticle->activeSelf());
    EXPECT_EQ(rival->groundDetection->waterParticle->transform()->position(), Vector3(-4, -41.56f, 20));
    // One second covers both delays, 0.05 s for the camera and 0.55 s for the failure, so neither
    // can still be pending when checked.
    Seconds(1);
    EXPECT_FALSE(rival->groundDetection->fallStarted());
    EXPECT_FALSE(lc->levelFailed);
    EXPECT_TRUE(cam->enabled());
}

// aiHasWon is copied into isFinishedAI before the run, and setsFinishedAI is the value that flag
// must hold after it. Only the first row sees it change from false to true; in the fourth it was
// true already.
struct FinishCase {
    const char* name;
    int controllerId;
    bool aiHasWon;
    bool wins;  // SetFinishParameter, else SetFinishLose
    bool setsFinishedAI;
    int haptics;
};

const FinishCase kFinishCases[] = {
    {"first AI wins", 1, false, true, true, 0},
    {"later AI loses", 1, true, false, true, 0},
    {"first player wins", 0, false, true, false, 1},
    {"player behind an AI loses", 0, true, false, true, 1},
};

TEST_F(RunnerTest, TheFinishLineAppliesTheFinishRules) {
    for (const FinishCase& c : kFinishCases) {
        SCOPED_TRACE(c.name);
        world.BeginBuild();
        LevelController* lc = MakeLevelController();
        lc->isFinishedAI = c.aiHasWon;
        UIController* ui = MakeUIController();
        world.EndBuild();
        Floor();
        ControllerPlayer* runner = MakePlayer({0, 0.1f, 0});
        runner->controllerId = c.controllerId;
        StartRace(runner);
        Box("FinishPoint", {0, 1, 2}, {6, 3, 0.5f}, "FinishPoint", true)->AddComponent<FinishAction>();
        Seconds(1);
        EXPECT_FALSE(runner->activate);
        EXPECT_FALSE(runner->groundDetection->gameObject()->activeSelf());
        EXPECT_EQ(lc->isFinishedAI, c.setsFinishedAI);
        EXPECT_EQ(ui->haptic->playCount(), c.haptics);
        EXPECT_TRUE(runner->animator->GetBool("isWalking"));
        // Only the loser's finish takes her mover off the track.
        EXPECT_EQ(runner->cc->enabled(), c.wins || c.controllerId != 0);
        // The cases share one world, so everything the last one built is destroyed, and a frame
        // runs, before the next builds its own controllers.
        for (auto& o : world.objects()) Destroy(o.get());
        Frames(1);
    }
}

// Only the line's mark makes a "FinishPoint" trigger the finish: a trigger
// that merely carries the tag lets her run on.
TEST_F(RunnerTest, AFinishTagWithoutTheFinishMarkIsNotTheFinish) {
    world.BeginBuild();
    MakeLevelController();
    MakeUIController();
    world.EndBuild();
    Floor();
    ControllerPlayer* runner = MakePlayer({0, 0.1f, 0});
    StartRace(runner);
    Box("FinishPoint", {0, 1, 2}, {6, 3, 0.5f}, "FinishPoint", true);
    Seconds(1);
    EXPECT_TRUE(runner->activate);
    EXPECT_TRUE(runner->groundDetection->gameObject()->activeSelf());
    EXPECT_FALSE(runner->animator->GetBool("isWalking"));
}

TEST_F(RunnerTest, ThePlayersWinCompletesTheLevelFourAndAHalfSecondsLater) {
    world.BeginBuild();
    LevelController* lc = MakeLevelController();
    lc->levelCompleted = Hidden("LevelCompleted");
    MakeUIController();
    world.EndBuild();
    Floor();
    ControllerPlayer* p = MakePlayer({0, 0.1f, 0});
    StartRace(p);
    Box("FinishPoint", {0, 1, 2}, {6, 3, 0.5f}, "FinishPoint", true)->AddComponent<FinishAction>();
    // Stops on the frame in which the finish deactivates her, so the delay below is counted from
    // the finish and not from the start of the race. The cap of 60 frames ends the loop if she
    // misses the line.
    for (int i = 0; i < 60 && p->activate; ++i) Frames(1);
    ASSERT_FALSE(p->activate);
    Seconds(4.4);
    EXPECT_FALSE(lc->levelCompleted->activeSelf());
    Seconds(0.3);
    EXPECT_TRUE(lc->levelCompleted->activeSelf());
    EXPECT_FALSE(lc->levelFailed);
}

}  // namespace
}  // namespace game::testing
