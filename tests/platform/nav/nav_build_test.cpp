// Building the mesh from the scene's sources: what becomes walkable, and
// what an agent can and cannot reach on it.
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "tests/platform/core/log_has.h"
#include "tests/platform/nav/nav_fixture.h"

namespace engine::test {
namespace {

using NavBuild = NavScene;

TEST_F(NavBuild, BuildsBeforeTheFirstFrameFromSourcesPlacedInTheWorld) {
    AddFloor(10, 10, {100, 5, 0});  // away from the origin: sources are read in world space
    NavMeshSurface* surface = AddSurface();
    // Adding the component does not build anything; the mesh appears during the first frame, and
    // an agent added beforehand joins it in that same frame.
    EXPECT_FALSE(surface->isBuilt());
    NavMeshAgent* agent = AddAgent({100, 5, 0});
    Frame();
    ASSERT_TRUE(surface->isBuilt());
    EXPECT_GT(surface->polygonCount(), 0);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->nextPosition().y, 5, 0.3f);
}

TEST_F(NavBuild, NothingWalkableBuildsNothingAndSaysSo) {
    // The box is there but NotWalkable, so the build has geometry and still no ground to make
    // polygons from.
    AddSource(BoxMesh({10, 1, 10}), {}, NavArea::NotWalkable);
    NavMeshSurface* surface = AddSurface();
    Frame();
    EXPECT_FALSE(surface->isBuilt());
    EXPECT_TRUE(testing::LogHas("NavMesh build failed"));
}

// A floor next to a far-flung piece: the grid would overflow or take all the
// memory there is, so nothing is built and the log says why.
TEST_F(NavBuild, GeometryTooFarOutBuildsNothingAndSaysSo) {
    struct Case {
        const char* name;
        Vector3 far;
        // The text expected right after "NavMesh build failed: ", which tells a span that is too
        // large from coordinates that are not finite.
        const char* why;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{"far", {1e30f, 0, 0}, "the walkable area spans"},
                          Case{"a long way", {0, 0, 5000}, "the walkable area spans"},
                          Case{"infinite", {inf, 0, 0}, "geometry is not finite"}}) {
        // Each case gets a world of its own instead of the fixture's, so the far piece of one case
        // cannot spoil the next.
        World scene;
        // Two cases expect the same message. Without clearing the log, the line left by the first
        // would let the second pass.
        Debug::Clear();
        auto floor = [&](Vector3 at) {
            GameObject* o = scene.CreateObject("source");
            o->transform()->localPosition = at;
            o->AddComponent<NavMeshSource>(BoxMesh({10, 1, 10}), NavArea::Walkable);
        };
        // The floor at the origin would build by itself, so it is the second piece that makes the
        // build fail.
        floor({});
        floor(c.far);
        NavMeshSurface* surface = scene.CreateObject("surface")->AddComponent<NavMeshSurface>();
        scene.Frame(1.0 / 60.0);
        EXPECT_FALSE(surface->isBuilt()) << c.name;
        EXPECT_TRUE(testing::LogHas(std::string("NavMesh build failed: ") + c.why)) << c.name;
    }
}

TEST_F(NavBuild, DisabledSourcesAndHiddenObjectsAreLeftOut) {
    // One floor loses only its source component, the other its whole object. Either one still
    // being read would be enough to build a mesh, so a single check covers both.
    AddFloor(10, 10)->GetComponent<NavMeshSource>()->SetEnabled(false);
    AddFloor(10, 10, {50, 0, 0})->SetActive(false);
    NavMeshSurface* surface = AddSurface();
    Frame();
    EXPECT_FALSE(surface->isBuilt());
}

// Floor, then a ramp rising 3 units, then a platform on top.
struct RampCase {
    const char* name;
    float slopeDeg;
    bool reachesTop;
};

class NavRamp : public NavScene, public ::testing::WithParamInterface<RampCase> {};

TEST_P(NavRamp, AgentClimbsOnlyRampsWithinTheSlopeLimit) {
    // The rise is fixed and the length follows from the angle: 3 / tan 20° ≈ 8.24 for the gentle
    // ramp, 3 / tan 60° ≈ 1.73 for the steep one.
    const float rise = 3, run = rise / std::tan(GetParam().slopeDeg * Mathf::Deg2Rad);
    AddFloor(6, 20, {0, 0, 0});  // z from −10 to 10
    TriangleMesh ramp;
    // Wound to face upward. It begins at z = 10, where the floor ends, and stops at z = 10 + run,
    // where the platform begins, so the ramp is the only link between the two.
    ramp.vertices = {{-3, 0, 10}, {-3, rise, 10 + run}, {3, rise, 10 + run}, {3, 0, 10}};
    ramp.indices = {0, 1, 2, 0, 2, 3};
    AddSource(ramp, {});
    AddFloor(6, 10, {0, rise, 10 + run + 5});
    AddSurface();
    NavMeshAgent* agent = AddAgent({0, 0, -5}, 5);
    const Vector3 top{0, rise, 10 + run + 5};
    agent->SetDestination(top);
    // The gentle way is the longer one, about 15 + 8.8 + 5 = 28.8 units, or 5.8 s at 5 units a
    // second plus the time to speed up.
    Frames(8 * 60);
    // The clamped destination shows what the path search found, the transform where the agent
    // really went; both are checked so that the two cannot disagree.
    if (GetParam().reachesTop) {
        EXPECT_NEAR(agent->destination().y, rise, 0.3f);
        EXPECT_LT(Horizontal(agent->transform()->position(), top), 0.3f);
        EXPECT_NEAR(agent->transform()->position().y, rise, 0.3f);
    } else {
        EXPECT_LT(agent->destination().y, 0.3f) << "the top is out of reach: the nearest point below it instead";
        EXPECT_LT(agent->transform()->position().y, 0.3f) << "it waits at the foot of the wall";
        EXPECT_GT(agent->transform()->position().z, 8.5f) << "as near the platform as it can get";
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, NavRamp, ::testing::Values(RampCase{"gentle", 20, true}, RampCase{"steep", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
