/*
 * Covers the waypoint list shared by the runners and the way a rival walks along it. Runners
 * passing through waypoints push a leading checkpoint forward, and rivals use that checkpoint to
 * decide whether to wait and where to reappear. GetPointTeleportion advances a rival by one entry
 * and stops at the finish, while SetPoint puts her back on the track and restarts her. Many tests
 * write the checkpoint and index fields directly, so each case starts from a known state.
 */
#include <cmath>

#include "game/common/operation_registry.h"
#include "platform/sdk/random_names.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

// The level controller is built before any waypoints or rivals, and tests set its firstPlayer to
// choose who leads.
struct WaypointTest : RaceTest {
    WaypointTest() {
        world.BeginBuild();
        lc = MakeLevelController();
        world.EndBuild();
    }
    LevelController* lc = nullptr;
};

TEST_F(WaypointTest, ARunnerThroughAWaypointMovesTheLeadingCheckpointOnOnlyForward) {
    NavmeshPoint* points = StraightPoints(6);
    Controller* runner = MakeBody("Runner", {0, 0, 15}, 0);
    Frames(2);
    EXPECT_EQ(points->crrCheckPointID, 0);  // nobody has come through yet
    runner->transform()->SetPosition({0, 0, 20});
    Frames(2);
    // She stands on waypoint 2 at z 20, and the leading checkpoint is the one after it, hence 3.
    EXPECT_EQ(points->crrCheckPointID, 3);
    EXPECT_EQ(points->crrCheckPoint, points->points[3]);
    EXPECT_TRUE(points->points[2]->active);
    runner->transform()->SetPosition({0, 0, 10});  // back through an earlier one
    Frames(2);
    EXPECT_EQ(points->crrCheckPointID, 3);
    // Waypoint 1 lies behind the leading checkpoint, so touching it neither marks it nor lowers
    // the id.
    EXPECT_FALSE(points->points[1]->active);
}

TEST_F(WaypointTest, TheLeadingCheckpointStaysInTheList) {
    NavmeshPoint* points = StraightPoints(5);
    struct Case {
        int reached;
        int id;
        int checkpoint;
    };
    // Reaching the last counted waypoint keeps its id but leaves the checkpoint where it was;
    // an id past the list changes nothing either.
    for (const Case& c : {Case{2, 3, 3}, Case{4, 4, 0}, Case{7, 7, 0}}) {
        SCOPED_TRACE(c.reached);
        // Resetting to waypoint 0 makes an expected checkpoint of 0 mean that it was left alone.
        points->crrCheckPoint = points->points[0];
        points->crrCheckPointID = c.reached;
        points->GetNextCheckPoint();
        EXPECT_EQ(points->crrCheckPointID, c.id);
        EXPECT_EQ(points->crrCheckPoint, points->points[c.checkpoint]);
    }
    // Valid indices here run from 0 to 4; the lookup answers null just outside either end.
    EXPECT_EQ(points->GetNextPoint(5), nullptr);
    EXPECT_EQ(points->GetNextPoint(-1), nullptr);
}

TEST_F(WaypointTest, TheWaypointBeforeTheLastCatchesWide) {
    NavmeshPoint* points = StraightPoints(5);
    Frames(1);
    auto* box = points->points[3]->GetComponent<BoxCollider>();
    // In a list of five, index 3 is the one before the finish; its box is 60 wide, so a runner
    // well off the centre line still passes through it.
    EXPECT_EQ(box->size, Vector3(60, 90, 3));
    EXPECT_EQ(points->finishPoint, points->points.back());
}

TEST_F(WaypointTest, ARunnerFarBehindIsHeldBackOnlyWhileThePlayerLeads) {
    NavmeshPoint* points = StraightPoints(12);
    ControllerAI* ai = MakeRival({0, 0, 10}, points);
    Controller* player = MakeBody("Player", {0, 0, 50}, 0);
    Controller* otherAI = MakeBody("Leader", {0, 0, 60}, 1);
    struct Case {
        const char* name;
        Controller* leader;
        int checkpoint;
        int expectedIndex;
    };
    // The rival is at index 1, so checkpoint 8 puts her 7 behind and checkpoint 7 puts her 6
    // behind. She is held when the gap exceeds 6 and the leader is the player, who has controller
    // id 0.
    for (const Case& c :
         {Case{"player leads, 7 behind: held", player, 8, 1}, Case{"player leads, 6 behind: moves on", player, 7, 2},
          Case{"a rival leads, 7 behind: moves on", otherAI, 8, 2},
          Case{"nobody ranked yet: moves on", nullptr, 8, 2}}) {
        SCOPED_TRACE(c.name);
        lc->firstPlayer = c.leader;
        points->crrCheckPoint = points->points[c.checkpoint];
        // An earlier case may have advanced her, so index and waypoint are both put back, as they
        // must agree.
        ai->wanderingAI->currentPointIndex = 1;
        ai->wanderingAI->currentPoint = points->points[1];
        ai->wanderingAI->GetPointTeleportion();
        EXPECT_EQ(ai->wanderingAI->currentPointIndex, c.expectedIndex);
        EXPECT_EQ(ai->wanderingAI->currentPoint, points->points[c.expectedIndex]);
        // The steering target follows the current waypoint, also when she is held and that
        // waypoint is unchanged.
        EXPECT_EQ(ai->characterControllerAI->targetPos, points->points[c.expectedIndex]->transform()->position());
    }
}

TEST_F(WaypointTest, TheAdvanceNeverLeavesTheFinish) {
    NavmeshPoint* points = StraightPoints(5);
    ControllerAI* ai = MakeRival({0, 0, 0}, points);
    WanderingAI* w = ai->wanderingAI;
    w->currentPointIndex = 3;
    w->currentPoint = points->points[3];  // the last before the finish
    w->GetPointTeleportion();
    EXPECT_EQ(w->currentPoint, points->finishPoint);
    // The index stays at 3 while the waypoint becomes the finish, so repeating the advance gives
    // the same result.
    EXPECT_EQ(w->currentPointIndex, 3);
    w->GetPointTeleportion();
    EXPECT_EQ(w->currentPoint, points->finishPoint);
    // A shortcut that lands on the last entry leaves the index past the list.
    w->currentPoint = points->points[4];
    w->currentPointIndex = 4;
    w->GetPoint();
    EXPECT_EQ(w->currentPointIndex, 5);
    // Index 5 is past a list of five, so the advance has to fall back to the finish instead of
    // reading that entry.
    w->GetPointTeleportion();
    EXPECT_EQ(w->currentPoint, points->finishPoint);
}

TEST_F(WaypointTest, SetPointPutsHerBackBehindTheLeadingCheckpointAndRestartsHer) {
    RandomNames::SetNames({"Ada"});
    NavmeshPoint* points = StraightPoints(8);
    ControllerAI* ai = MakeRival({5, 0, 70}, points);
    for (int checkpoint : {6, 1}) {
        SCOPED_TRACE(checkpoint);
        points->crrCheckPoint = points->points[checkpoint];
        // Cleared first, so that finding it true afterwards shows that SetPoint restarted her.
        ai->activate = false;
        ai->wanderingAI->SetPoint();
        EXPECT_EQ(ai->wanderingAI->currentPoint, points->points[checkpoint]);
        // Her body goes back but her goal does not: she still heads for the leading checkpoint
        // itself.
        EXPECT_EQ(ai->wanderingAI->currentPointIndex, checkpoint);
        EXPECT_TRUE(ai->gameObject()->activeSelf());
        EXPECT_TRUE(ai->activate);
        float z = ai->transform()->position().z;
        // Two or three waypoints back; near the start, the first one.
        int back = checkpoint - static_cast<int>(std::lround(z / 10));
        // Waypoints are 10 apart, so z / 10 is the index she was placed at: with checkpoint 6, z
        // 40 means 2 back and z 30 means 3. Checkpoint 1 has too few behind it, so she lands at z
        // 0.
        if (checkpoint >= 3)
            EXPECT_TRUE(back == 2 || back == 3) << back;
        else
            EXPECT_FLOAT_EQ(z, 0);
        EXPECT_FLOAT_EQ(ai->transform()->position().y, 0.5f);
    }
    // The name list is static and outlives the test, so it is emptied for the tests that follow.
    RandomNames::SetNames({});
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(WaypointTest, ASceneEventCanPutARivalBackOnTheTrack) {
    RandomNames::SetNames({"Ada"});
    NavmeshPoint* points = StraightPoints(8);
    ControllerAI* ai = MakeRival({5, 0, 70}, points);
    points->crrCheckPoint = points->points[5];
    // The operation is looked up by its text name and acts on the rival's game object; an empty
    // argument is enough.
    ASSERT_TRUE(OperationRegistry::Invoke("WanderingAI.SetPoint", ai->gameObject(), EventArgument{}));
    EXPECT_EQ(ai->wanderingAI->currentPoint, points->points[5]);
    // Two or three waypoints behind checkpoint 5 is z 30 or 20, well short of the 70 she started
    // from.
    EXPECT_LT(ai->transform()->position().z, 40);
    EXPECT_TRUE(ai->activate);
    RandomNames::SetNames({});
}

}  // namespace
}  // namespace game::testing
