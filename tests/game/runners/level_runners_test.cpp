/*
 * Builds a whole level from a JSON text and checks that its parts are connected, then plays its
 * opening. The fixture builds the scene into the test's world, and the tests reach the bride,
 * camera, obstacles and start screen through the returned scene. The first test inspects the level
 * before any time passes; the second taps, waits out the countdown and lets her run.
 */
#include "game/camera/camera_start_position.h"
#include "game/camera/simple_follow_cam.h"
#include "game/flow/touch_down.h"
#include "game/runners/obstacle_controller.h"
#include "game/runners/obstacle_controller_force.h"
#include "game/scenes/level_scene.h"
#include "tests/game/level_fixture.h"
#include "tests/game/runners/runner_fixture.h"

namespace game::testing {
namespace {

// The order of the obstacles matters: the first test expects the plain Box at index 0 and the
// other three in the sequence listed here.
const char* kLevel = R"({"levelName":"Runner Level",
    "track":[{"model":"TrackStraight","position":[0,0,10],"length":20},
             {"model":"TrackStraight","position":[0,0,32],"length":20}],
    "water":{"height":-41.56},
    "starts":[[0,0,1],[-1,0,1],[1,0,1],[0,0,0]],
    "finish":{"position":[0,0,38]},
    "groom":{"position":[0,0.28,41],"rotationY":180},
    "kissPoint":[0,0.28,40],
    "obstacles":[{"model":"Box","position":[2,0,6]},{"model":"ObstacleStack","position":[-1.5,0,8]},
                 {"model":"Shredder","position":[1.5,0,12]},{"model":"MotherInLaw","position":[-1.5,0,16]}],
    "camera":{"intro":{"position":[0,5,-6],"lookAt":[0,0,5]},"follow":{"position":[0,4,-5],"lookAt":[0,1,4]}}})";

struct LevelRunnersTest : RunnerTest {
    LevelRunnersTest() {
        scene = BuildSceneFrom(world, "runners.json", kLevel, file);
    }
    LevelFile file;
    LevelScene scene;
};

TEST_F(LevelRunnersTest, TheSceneHasTheBrideTheCameraAndTheObstaclesWired) {
    ControllerPlayer* p = scene.runners.player;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->tag, "Bridge");
    EXPECT_NE(p->cc, nullptr);
    ASSERT_NE(p->groundDetection, nullptr);
    EXPECT_EQ(p->groundDetection->camFollow, scene.runners.followCam);
    EXPECT_NE(p->groundDetection->waterParticle, nullptr);
    EXPECT_EQ(world.Find("Water")->tag, "Dead");

    // The race pose was recorded from the anchor before the intro framing moved the camera.
    SimpleFollowCam* follow = scene.runners.followCam;
    EXPECT_NEAR(Vector3::Distance(follow->defaultPosition, follow->playerTarget->position()), 0, 1e-4);
    EXPECT_NEAR(Vector3::Distance(follow->transform()->position(), {0, 5, -6}), 0, 1e-4);
    EXPECT_FALSE(follow->enabled());
    EXPECT_NE(world.FindObjectOfType<CameraStartPosition>(), nullptr);

    EXPECT_NE(scene.world.obstacles[0]->GetComponent<ObstacleController>(), nullptr);
    const ObstacleType kinds[] = {ObstacleType::Rigidbody, ObstacleType::Shredder, ObstacleType::MIL};
    auto forced = world.FindObjectsOfType<ObstacleControllerForce>();
    // The Box has the simple controller, so three of the four obstacles are found. The count is
    // asserted because the loop and the checks after it index up to forced[2].
    ASSERT_EQ(forced.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(forced[k]->obstacleType, kinds[k]);
        EXPECT_NE(forced[k]->anim, nullptr);
    }
    EXPECT_EQ(forced[0]->rb.size(), 6u);
    EXPECT_EQ(forced[1]->rb.size(), 2u);
    EXPECT_NE(forced[2]->parentAnim, nullptr);
}

TEST_F(LevelRunnersTest, AfterTheTapAndTheCountdownSheRunsAndTheCameraFollows) {
    ControllerPlayer* p = scene.runners.player;
    Seconds(1);
    EXPECT_FALSE(p->activate);
    scene.screen.touchDown->StartGame();
    // Brackets the countdown: 2.7 s after the tap she still stands, and at 2.9 s she must be
    // running.
    Seconds(2.7);
    EXPECT_FALSE(p->activate);
    Seconds(0.2);
    EXPECT_TRUE(p->activate);
    EXPECT_TRUE(LevelController::gameRunning);
    EXPECT_TRUE(scene.runners.followCam->enabled());
    Seconds(2);
    // At about 8 units a second, two seconds carry her some 16 units, so 10 leaves room for a
    // slower start.
    EXPECT_GT(p->transform()->position().z, 10);
    // The camera is chasing a moving target here, so it need only be within 1.5 units of it.
    EXPECT_NEAR(Vector3::Distance(scene.runners.followCam->transform()->position(),
                                  scene.runners.followCam->playerTarget->position()),
                0, 1.5f);
}

}  // namespace
}  // namespace game::testing
