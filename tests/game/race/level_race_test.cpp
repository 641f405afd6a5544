/*
 * Builds a complete small level from JSON text and checks it from parsing to the result. The
 * fixture turns the text into a scene, and the tests reach the parts through it: the rivals and
 * their waypoints, the level controller with its bars and standings, and the tap that starts the
 * race. Some tests run frames and look at what the runners did, while others call the result steps
 * of the level controller directly and collect what LevelResults reports. The file test needs no
 * scene and only parses damaged copies of the same text.
 */
#include "game/flow/level_bar.h"
#include "game/flow/ranking_bar.h"
#include "game/flow/standings.h"
#include "game/flow/touch_down.h"
#include "game/scenes/level_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/sdk/event_log.h"
#include "platform/sdk/random_names.h"
#include "tests/game/level_fixture.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

// The third waypoint is a bare position without an id, and it still has to come out with pointID
// 2. The damaged-file test finds pieces of this text by exact match, so a change of spacing in
// those entries has to be made there too.
const char* kLevel = R"({"levelName":"Race Level",
    "track":[{"model":"TrackStraight","position":[0,0,10],"length":20},
             {"model":"TrackStraight","position":[0,0,32],"length":20}],
    "water":{"height":-41.56},
    "starts":[[0,0,1],[-1,0,1],[1,0,1],[0,0,0]],
    "finish":{"position":[0,0,38]},
    "groom":{"position":[0,0.28,41],"rotationY":180},
    "kissPoint":[0,0.28,40],
    "crySpots":[[-2,0,39],[2,0,39],[-2,0,37],[2,0,37]],
    "rivals":[{"kind":"agent","posOffset":-1},{"kind":"mover","posOffset":1},{"kind":"agent"}],
    "waypoints":[{"id":0,"position":[0,0,8]},{"id":1,"position":[0,0,16]},[0,0,24],{"id":3,"position":[0,0,33]}],
    "camera":{"intro":{"position":[0,5,-6],"lookAt":[0,0,5]},"follow":{"position":[0,4,-5],"lookAt":[0,1,4]}}})";

struct LevelRaceTest : RaceTest {
    // The base constructor has run before this body, so MainController::levelCount is already 9
    // when the scene is built.
    LevelRaceTest() {
        scene = BuildSceneFrom(world, "race.json", kLevel, file);
    }
    LevelFile file;
    LevelScene scene;
};

TEST_F(LevelRaceTest, TheSceneHasThreeRivalsOfTheFilesKindsOnWaypointsWithIds) {
    ASSERT_EQ(scene.rivals.rivals.size(), 3u);
    EXPECT_EQ(scene.rivals.rivals[0]->controllerType, ControllerType::NavMeshController);
    EXPECT_EQ(scene.rivals.rivals[1]->controllerType, ControllerType::CharacterController);
    EXPECT_NE(scene.rivals.rivals[0]->agent, nullptr);
    EXPECT_EQ(scene.rivals.rivals[1]->wanderingAI->posOffset, 1);
    for (ControllerAI* ai : scene.rivals.rivals) {
        EXPECT_EQ(ai->controllerId, 1);
        EXPECT_EQ(ai->gameObject()->tag, "Bridge");
        ASSERT_NE(ai->GetComponent<LevelEndKiss>(), nullptr);
        EXPECT_NE(ai->GetComponent<LevelEndKiss>()->cryPoint, nullptr);
    }
    NavmeshPoint* points = scene.rivals.navmeshPoint;
    ASSERT_EQ(points->points.size(), 5u);  // the file's four and the one at the kiss point
    for (size_t i = 0; i < points->points.size(); ++i) EXPECT_EQ(points->points[i]->pointID, static_cast<int>(i));
    // The mark belongs to the file's last waypoint, index 3, and not to the added kiss point at
    // index 4. MakePoints in the fixture keeps the same rule.
    EXPECT_TRUE(points->points[3]->isLastPoint);
    EXPECT_EQ(points->pointCount, 5);
    LevelController* lc = scene.screen.levelController;
    // The player and the three rivals, with the player at index 0.
    ASSERT_EQ(lc->controllers.size(), 4u);
    EXPECT_EQ(lc->controllers[0], scene.runners.player);
    EXPECT_EQ(lc->player, scene.runners.player);
    EXPECT_EQ(scene.level->groom, scene.rivals.groom);
    EXPECT_FALSE(scene.level->groom->enabled());
    EXPECT_NE(lc->rankingBar, nullptr);
    EXPECT_NE(lc->standings, nullptr);
    EXPECT_NE(lc->barMain, nullptr);
}

// The checks come in two stages: three seconds after the tap the race must be on, with bars,
// music, names and a leader in place, and three seconds later the rivals must have covered ground.
TEST_F(LevelRaceTest, TheRaceStartActivatesEveryRunnerAndTheRivalsRunTheTrack) {
    RandomNames::SetNames({"Ada", "Bea", "Cleo"});
    LevelController::levelIndex = 2;
    LevelController* lc = scene.screen.levelController;
    Frames(2);
    scene.screen.touchDown->StartGame();
    Seconds(3);
    EXPECT_TRUE(LevelController::gameRunning);
    EXPECT_TRUE(scene.runners.player->activate);
    EXPECT_TRUE(lc->rankingBar->gameObject()->activeSelf());
    EXPECT_FALSE(lc->barMain->levelBarObj->activeSelf());
    bool started = false;
    // Both words have to be in one and the same line; a start logged for another level does not
    // count.
    for (const std::string& line : EventLog::Lines())
        started =
            started || (line.find("started") != std::string::npos && line.find("Race Level") != std::string::npos);
    EXPECT_TRUE(started);
    if (SfxManager* sfx = SfxManager::Instance()) {
        // An assertion and not an expectation, because the next line indexes the list and must not
        // run when the clip is absent.
        ASSERT_GT(sfx->musicClips.size(), static_cast<size_t>(SfxManager::kRaceMusic));
        EXPECT_EQ(sfx->musicPlayer->clip, sfx->musicClips[SfxManager::kRaceMusic]);
    } else {
        ADD_FAILURE() << "the level scene brings the sound player";
    }
    for (ControllerAI* ai : scene.rivals.rivals) {
        EXPECT_TRUE(ai->activate);
        EXPECT_FALSE(ai->controllerName.empty());
    }
    EXPECT_NE(lc->firstPlayer, nullptr);
    Seconds(3);
    for (ControllerAI* ai : scene.rivals.rivals) {
        SCOPED_TRACE(ai->gameObject()->name);
        EXPECT_GT(ai->transform()->position().z, 15);
        // The water lies at -41.56, so a height above -1 shows that she is still on the track and
        // has not dropped off it.
        EXPECT_GT(ai->transform()->position().y, -1);
    }
    EXPECT_GE(scene.rivals.navmeshPoint->crrCheckPointID, 2);
    // The name list is static and would otherwise carry over into later tests.
    RandomNames::SetNames({});
}

// Each case spoils one entry of a level that otherwise parses, and the error has to name the field
// by its path. Indexes count from 0, so the fourth waypoint, with id 5 where 3 belongs, is
// reported as waypoints[3].id.
TEST(LevelRaceFile, WaypointIdsMustMatchTheirPlaceAndRivalKindsMustBeKnown) {
    std::string text = kLevel;
    struct Case {
        std::string from, to, field;
    };
    for (const Case& c : {Case{R"({"id":3,"position":[0,0,33]})", R"({"id":5,"position":[0,0,33]})", "waypoints[3].id"},
                          Case{R"({"kind":"mover","posOffset":1})", R"({"kind":"horse"})", "rivals[1].kind"}}) {
        std::string bad = text;
        // The piece must occur in the text: if find gave npos, replace would throw
        // std::out_of_range.
        bad.replace(bad.find(c.from), c.from.size(), c.to);
        auto parsed = ParseLevelFile("bad.json", bad, LevelScreenNames());
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.field), std::string::npos) << parsed.error();
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(LevelRaceTest, TheResultStepsShowTheLevelBarAndTheStandings) {
    LevelController* lc = scene.screen.levelController;
    LevelController::levelIndex = 3;
    Frames(2);
    std::vector<LevelResult> results;
    LevelResults().Add([&](const LevelResult& r) { results.push_back(r); });
    // Read from the bar and not assumed, so that the test depends only on the step of one slot.
    // The bar is hidden next, which makes its later visibility the work of CompleteLevelSetup.
    int slot = lc->barMain->currentIndex;
    lc->barMain->HideLevelBar();
    lc->CompleteLevelSetup();
    EXPECT_TRUE(lc->barMain->levelBarObj->activeSelf());
    EXPECT_EQ(lc->barMain->currentIndex, slot + 1);
    EXPECT_TRUE(lc->standings->gameObject()->activeSelf());
    EXPECT_EQ(lc->standings->animator->GetInteger("standing"), 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].rank, 1);
}

TEST_F(LevelRaceTest, AFailureShowsThePlayersPlaceAndHidesTheRankingBar) {
    LevelController* lc = scene.screen.levelController;
    Frames(2);
    std::vector<LevelResult> results;
    LevelResults().Add([&](const LevelResult& r) { results.push_back(r); });
    // Switched on first, so that finding it off afterwards proves that the failure hid it.
    lc->rankingBar->gameObject()->SetActive(true);
    // No frame runs between this and FailLevelSetup, so no update can rank the player again before
    // the standings and the result take the 3.
    lc->playerRank = 3;
    lc->FailLevelSetup();
    EXPECT_FALSE(lc->rankingBar->gameObject()->activeSelf());
    EXPECT_TRUE(lc->barMain->levelBarObj->activeSelf());
    EXPECT_EQ(lc->standings->animator->GetInteger("standing"), 3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].complete);
    EXPECT_EQ(results[0].rank, 3);
}

}  // namespace
}  // namespace game::testing
