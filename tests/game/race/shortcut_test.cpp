/*
 * Exercises how a rival gets permission for a shortcut, picks a landing waypoint, flies to it or
 * gives up, and rejoins the normal waypoint advance. Level numbers are static state read when a
 * rival is set up, so tests set them before calling MakeRival. CheckShortCut either starts a
 * shortcut or performs the usual advance. Once one is active, frames must be stepped for it to end
 * by landing or by running out of grounded time.
 */
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

struct ShortcutTest : RaceTest {
    ShortcutTest() {
        LevelController::levelIndex = 10;  // shortcuts allowed; the first window is 7 to 15 s away
        world.BeginBuild();
        MakeLevelController();
        world.EndBuild();
    }
    // High ground for three waypoints, then low ground: the slope measure is 5 from the first.
    NavmeshPoint* DropPoints(float highY = 10, float lowY = 0) {
        // Waypoints lie 10 apart along z, with indices 0 to 2 high and 3 to 6 low. For this layout
        // the slope measure is half the drop: 10 to 0 gives 5, and 2 to 0 gives 1.
        std::vector<Vector3> at;
        for (int i = 0; i < 7; ++i) at.push_back({0, i < 3 ? highY : lowY, 10.0f * i});
        return MakePoints(at);
    }
    // Sets the race flag before activating the rival, and hands her back so the call can wrap
    // MakeRival.
    ControllerAI* Racing(ControllerAI* ai) {
        LevelController::gameRunning = true;
        ai->Activate(true);
        return ai;
    }
};

TEST_F(ShortcutTest, NoWindowEverOpensBelowLevelTenAndTheyDoFromTen) {
    NavmeshPoint* points = StraightPoints(4);
    LevelController::levelIndex = 9;
    LevelController::currentLevelIndex = 9;  // the waits would be zero
    ControllerAI* at9 = MakeRival({0, 0, 0}, points, ControllerType::CharacterController, "At9");
    EXPECT_FALSE(at9->wanderingAI->isShorcutEnabled);
    Seconds(1);
    EXPECT_FALSE(at9->wanderingAI->shortCutPossible);

    LevelController::levelIndex = 10;
    // The two level numbers do separate jobs: levelIndex decides whether shortcuts are enabled,
    // while currentLevelIndex scales the waits. At 0 the waits keep their full 7 and 15 seconds.
    LevelController::currentLevelIndex = 0;
    ControllerAI* at10 = MakeRival({3, 0, 0}, points, ControllerType::CharacterController, "At10");
    EXPECT_TRUE(at10->wanderingAI->isShorcutEnabled);
    EXPECT_FLOAT_EQ(at10->wanderingAI->shortCutDelayTimeMin, 7);
    EXPECT_FLOAT_EQ(at10->wanderingAI->shortCutDelayTimeMax, 15);
    // Half a second beyond the longest wait, so the window has opened whichever delay was drawn.
    Seconds(15.5);
    EXPECT_TRUE(at10->wanderingAI->shortCutPossible);
}

TEST_F(ShortcutTest, AtTheLastLevelOfTheSequenceTheWaitsAreZero) {
    NavmeshPoint* points = StraightPoints(4);
    LevelController::levelIndex = 12;
    // With the current level equal to the level count, the remaining share is zero: the waits
    // become 7 * 0 and 15 * 0.
    LevelController::currentLevelIndex = MainController::levelCount;
    ControllerAI* ai = MakeRival({0, 0, 0}, points);
    WanderingAI* w = ai->wanderingAI;
    EXPECT_FLOAT_EQ(w->shortCutPercentage, 100);
    EXPECT_FLOAT_EQ(w->shortCutDelayTimeMin, 0);
    EXPECT_FLOAT_EQ(w->shortCutDelayTimeMax, 0);
    for (int i = 0; i < 5; ++i) {
        // Clearing the flag before each frame shows that the wait repeats with zero delay, and
        // that the window did not merely open once.
        w->shortCutPossible = false;
        Frames(1);
        EXPECT_TRUE(w->shortCutPossible) << "frame " << i;
    }
}

TEST_F(ShortcutTest, HalfwayThroughTheSequenceTheWaitsHalveAndHalveAgainOnReEnable) {
    NavmeshPoint* points = StraightPoints(4);
    LevelController::levelIndex = 11;
    LevelController::currentLevelIndex = 4;
    // Level 4 of 8 leaves half of each wait: 7 becomes 3.5 and 15 becomes 7.5.
    MainController::levelCount = 8;
    ControllerAI* ai = MakeRival({0, 0, 0}, points);
    EXPECT_FLOAT_EQ(ai->wanderingAI->shortCutDelayTimeMin, 3.5f);
    EXPECT_FLOAT_EQ(ai->wanderingAI->shortCutDelayTimeMax, 7.5f);
    ai->gameObject()->SetActive(false);
    // Enabling scales the values already stored on the component, not the original ones, so a
    // second enable turns 3.5 into 1.75 and 7.5 into 3.75.
    ai->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(ai->wanderingAI->shortCutDelayTimeMin, 1.75f);
    EXPECT_FLOAT_EQ(ai->wanderingAI->shortCutDelayTimeMax, 3.75f);
}

TEST_F(ShortcutTest, AFlatTrackOrNothingInRangeMeansTheUsualAdvance) {
    struct Case {
        const char* name;
        float highY;
        float lowY;
    };
    // The slope has to exceed 1: the first case measures 0.25 and the second sits exactly on the
    // limit, and both are refused.
    for (const Case& c : {Case{"flat", 0.5f, 0}, Case{"slope of exactly 1", 2, 0}}) {
        SCOPED_TRACE(c.name);
        NavmeshPoint* points = DropPoints(c.highY, c.lowY);
        ControllerAI* ai = MakeRival({0, c.highY, 0}, points, ControllerType::CharacterController, c.name);
        ai->wanderingAI->CheckShortCut();
        EXPECT_FALSE(ai->wanderingAI->shortCutActive);
        EXPECT_EQ(ai->wanderingAI->currentPointIndex, 1);
    }
    // A drop, but the runner stands where every low waypoint is under 20 or over 35 away.
    NavmeshPoint* points =
        MakePoints({{0, 10, 0}, {0, 10, 10}, {0, 10, 12}, {0, 0, 15}, {0, 0, 50}, {0, 0, 60}, {0, 0, 70}});
    // Even with the 10-unit drop counted, the first low waypoint is about 18.0 away and the second
    // about 51.0, so the 20 to 35 range falls between them.
    ControllerAI* ai = MakeRival({0, 10, 0}, points, ControllerType::CharacterController, "OutOfRange");
    ai->wanderingAI->CheckShortCut();
    EXPECT_FALSE(ai->wanderingAI->shortCutActive);
    EXPECT_EQ(ai->wanderingAI->currentPointIndex, 1);
}

TEST_F(ShortcutTest, ALandedShortcutLeavesTheIndexOnePastTheLandingAndTheNextAdvanceSkipsOne) {
    NavmeshPoint* points = DropPoints();
    // In the air from the start: she flies straight to the landing waypoint.
    ControllerAI* ai = Racing(MakeRival({0, 10, 0}, points));
    WanderingAI* w = ai->wanderingAI;
    w->CheckShortCut();
    ASSERT_TRUE(w->shortCutActive);
    EXPECT_NEAR(w->slope, 5, 1e-4);
    // Waypoint 3 is 30 along and 10 down, about 31.6 away. Waypoint 4 would be about 41.2 away,
    // beyond the range.
    const int L = 3;  // the first low waypoint 20 to 35 units away
    EXPECT_EQ(w->targetPoint, points->points[L]);
    EXPECT_TRUE(w->isShortCutting);
    // The frame limit keeps a rival who misses the landing from hanging the test; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 400 && w->shortCutActive; ++i) Frames(1);
    ASSERT_FALSE(w->shortCutActive);
    EXPECT_FALSE(w->isShortCutting);
    EXPECT_LT(Vector3::Distance(ai->transform()->position(), points->points[L]->transform()->position()), 1.01f);
    EXPECT_EQ(w->currentPoint, points->points[L]);
    EXPECT_EQ(w->currentPointIndex, L + 1);
    // The landing left the index at 4 while the current waypoint is 3. The advance increments
    // before it looks up, so the index becomes 5 and waypoint 4 is passed over.
    w->GetPointTeleportion();
    EXPECT_EQ(w->currentPointIndex, L + 2);
    EXPECT_EQ(w->currentPoint, points->points[L + 2]);
}

TEST_F(ShortcutTest, AShortcutThatNeverLeavesTheGroundIsGivenUpAfterTwoSeconds) {
    Floor(-5, 100);
    NavmeshPoint* points = DropPoints(0, -5);  // the low waypoints lie under the floor
    ControllerAI* ai = Racing(MakeRival({0, 0.05f, 0}, points, ControllerType::CharacterController, "Hana"));
    WanderingAI* w = ai->wanderingAI;
    Frames(10);
    ASSERT_TRUE(ai->cc->isGrounded());
    w->lastPoint = w->currentPoint;
    w->CheckShortCut();
    ASSERT_TRUE(w->shortCutActive);
    Point* target = w->targetPoint;
    // Only grounded frames count: she may leave the floor for a frame now and then.
    double seconds = 0;
    while (w->shortCutActive && seconds < 10) {
        Frames(1);
        seconds += kFrame;
    }
    // The small tolerance absorbs the rounding of adding up many frame lengths.
    EXPECT_GE(seconds, 2 - 1e-6);
    EXPECT_FALSE(w->shortCutActive);
    EXPECT_FALSE(w->isShortCutting);
    // Giving up clears the grounded timer, unlike a landing, which keeps it.
    EXPECT_EQ(w->shortCutTimer, 0);
    EXPECT_TRUE(LogHas("İptal et Hana"));
    EXPECT_EQ(w->currentPoint, target);  // the next waypoint after a shortcut
    EXPECT_EQ(w->currentPointIndex, target->pointID + 1);
}

TEST_F(ShortcutTest, GroundedTimeOfALandedShortcutCountsTowardTheNext) {
    Box("ledge", {0, -0.5f, 0}, {6, 1, 8}, "Floor");  // she walks off its end after a few grounded frames
    NavmeshPoint* points = DropPoints(0, -8);
    ControllerAI* ai = Racing(MakeRival({0, 0.05f, 0}, points));
    WanderingAI* w = ai->wanderingAI;
    Frames(10);
    ASSERT_TRUE(ai->cc->isGrounded());
    w->lastPoint = w->currentPoint;
    w->CheckShortCut();
    ASSERT_TRUE(w->shortCutActive);
    for (int i = 0; i < 600 && w->shortCutActive; ++i) Frames(1);
    ASSERT_FALSE(w->shortCutActive);
    EXPECT_FALSE(LogHas("İptal et"));  // she landed
    // The leftover is carried into the next shortcut, which then has less than two grounded
    // seconds before it is given up: 0.3 left over would allow 1.7 more.
    EXPECT_GT(w->shortCutTimer, 0);
    EXPECT_LT(w->shortCutTimer, 2);
}

TEST_F(ShortcutTest, ABumpDuringAShortcutOnlyChangesHerVerticalSpeed) {
    NavmeshPoint* points = DropPoints();
    ControllerAI* ai = Racing(MakeRival({0, 10, 0}, points, ControllerType::NavMeshController, "Bumped"));
    ai->wanderingAI->CheckShortCut();
    ASSERT_TRUE(ai->wanderingAI->isShortCutting);
    // The bump must not cancel the flight or hand control back; the shortcut continues with the
    // new vertical speed.
    ai->Jump(15);
    EXPECT_FLOAT_EQ(ai->vSpeed, 15);
    EXPECT_FALSE(ai->isControl);
    EXPECT_TRUE(ai->wanderingAI->shortCutActive);
}

}  // namespace
}  // namespace game::testing
