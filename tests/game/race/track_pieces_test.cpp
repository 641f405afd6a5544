// Track pieces as the level files lay them: a ramp's floor and its
// navigation surface follow its slope, up or down, so the bride runs up onto
// a higher deck and the rivals' agents can plan over it.
#include "game/flow/touch_down.h"
#include "game/scenes/level_scene.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/sdk/random_names.h"
#include "tests/game/level_fixture.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

std::string RampLevel(float rise) {
    std::string high = std::to_string(rise);
    return R"({"levelName":"Ramp","brideSpeed":8,"water":{"height":-10},
        "track":[{"model":"TrackStraight","position":[0,0,6],"length":12,"width":5},
                 {"model":"TrackRamp","position":[0,0,15],"length":6,"width":5,"rise":)" +
           high + R"(},
                 {"model":"TrackStraight","position":[0,)" +
           high + R"(,33],"length":30,"width":5}],
        "starts":[[0,0,2],[-1.6,0,1.5],[1.6,0,1.5],[0,0,0.5]],
        "finish":{"position":[0,)" +
           high + R"(,40]},
        "groom":{"position":[0,)" +
           high + R"(,45],"rotationY":180},
        "kissPoint":[0,)" +
           high + R"(,44],
        "crySpots":[[-2,0,42],[2,0,42],[-2,0,41],[2,0,41]],
        "waypoints":[[0,0,6],[0,0,12],[0,0,18],[0,)" +
           high + R"(,24],[0,)" + high + R"(,32]],
        "camera":{"intro":{"position":[0,5,-6],"lookAt":[0,0,5]},"follow":{"position":[0,4,-5],"lookAt":[0,1,4]}}})";
}

struct RampTest : RaceTest, ::testing::WithParamInterface<float> {
    RampTest() { RandomNames::SetNames({"Ada", "Bea", "Cleo"}); }
    ~RampTest() override { RandomNames::SetNames({}); }
};

TEST_P(RampTest, TheBrideRunsOverTheRampOntoTheNextDeck) {
    float rise = GetParam();
    LevelController::levelIndex = 2;
    LevelFile file;
    LevelScene scene = BuildSceneFrom(world, "ramp.json", RampLevel(rise), file);
    ASSERT_NE(scene.runners.player, nullptr);
    Frames(2);

    // The agents' mesh climbs (or drops) with the ramp: the finish is reachable from the start.
    auto* surface = world.FindObjectOfType<engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->CalculatePath({0, 0, 2}, {0, rise, 40}).complete());

    scene.screen.touchDown->StartGame();
    engine::Transform* bride = scene.runners.player->transform();
    for (int i = 0; i < 12 * 60 && bride->position().z < 30; ++i) Frames(1);
    EXPECT_GT(bride->position().z, 30) << "she stopped at the ramp";
    EXPECT_NEAR(bride->position().y, rise, 0.3f) << "she runs on the deck at the ramp's far end";
    EXPECT_FALSE(scene.runners.player->groundDetection->fallStarted());
}

INSTANTIATE_TEST_SUITE_P(Rises, RampTest, ::testing::Values(1.2f, 2.0f, -1.5f));

}  // namespace
}  // namespace game::testing
