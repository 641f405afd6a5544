// Agents walking the mesh: speed, obstacles, stopping, leaving and
// rejoining the crowd, and handing the object over to something else.
#include <cmath>

#include "tests/platform/nav/nav_fixture.h"

namespace engine::test {
namespace {

// The same frame length that Frame() hands to the world, so a speed times kDt is the longest step
// allowed in one frame: 4 units a second gives about 0.067. The two have to change together, or
// the per-frame limits below stop matching the simulation.
constexpr float kDt = 1.0f / 60.0f;

using NavAgent = NavScene;

// A floor 20 wide from z = −20 to 20 with something across the middle that
// leaves a gap on either side.
struct ObstacleCase {
    // Becomes the last part of the test's name, so it has to be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    NavArea area;
    // Full extents, not halves. A y of 0 makes a flat patch level with the floor's top, which has
    // to turn the agent aside just as the tall box does.
    Vector3 size;
};

class NavObstacle : public NavScene, public ::testing::WithParamInterface<ObstacleCase> {};

// Walks from z = −10 to z = 10 with the obstacle in between, checking step length, turn and
// position after each frame, then the totals once the loop ends.
TEST_P(NavObstacle, AgentGoesAroundItAtItsSpeedAndNeverFaster) {
    AddFloor(20, 40);
    const Vector3 wall = GetParam().size;
    // Raised by half its height so that it stands on the floor: the box 2 high is centred at y =
    // 1, the flat one at 0. It covers x from −6 to 6 of a floor reaching from −10 to 10, which
    // leaves 4 units open at each end.
    AddSource(BoxMesh(wall), {0, wall.y * 0.5f, 0}, GetParam().area);
    AddSurface();
    const float speed = 4;
    NavMeshAgent* agent = AddAgent({0, 0, -10}, speed);
    // In degrees a second, so the turn allowed in one frame is 180 / 60 = 3 degrees.
    agent->angularSpeed = 180;
    const Vector3 goal{0, 0, 10};
    agent->SetDestination(goal);

    Transform* t = agent->transform();
    float fastest = 0;
    int movingFrames = 0, facingFrames = 0;
    int frames = 0;
    // The cap of 1200 frames, 20 seconds, keeps an agent that gets stuck from hanging the test;
    // the arrival check after the loop fails instead.
    for (; frames < 20 * 60 && Horizontal(t->position(), goal) > 0.05f; ++frames) {
        const Vector3 before = t->position();
        const Quaternion turnedFrom = t->rotation();
        Frame();
        const float step = Horizontal(t->position(), before);
        // The extra 0.1 % only absorbs float rounding. An assertion rather than an expectation, so
        // one bad walk ends at its first wrong frame instead of reporting hundreds.
        ASSERT_LE(step, speed * kDt * 1.001f) << "frame " << frames;
        ASSERT_LE(Quaternion::Angle(turnedFrom, t->rotation()), agent->angularSpeed * kDt + 0.01f);
        fastest = std::max(fastest, step / kDt);
        const Vector3 p = t->position();
        // Tests the agent's centre against the bare footprint of the obstacle, |x| < 6 and |z| <
        // 0.5, without adding the agent's radius.
        ASSERT_FALSE(std::abs(p.x) < wall.x * 0.5f && std::abs(p.z) < wall.z * 0.5f) << "walked through it";
        // Facing is judged only above 3.6 units a second. In slower frames, such as setting off
        // and braking, the step is too short to give a dependable direction.
        if (step / kDt > 0.9f * speed) {
            ++movingFrames;
            const Vector3 way = t->position() - before;
            if (Vector3::Angle(t->forward(), {way.x, 0, way.z}) < 20) ++facingFrames;
        }
    }
    EXPECT_LT(Horizontal(t->position(), goal), 0.05f) << "arrived";
    EXPECT_GT(fastest, 0.97f * speed);
    // Round the wall the way is at least 2 × √(6.5² + 10²) ≈ 23.9 units.
    EXPECT_GE(frames * kDt, 23.8f / speed);
    // The shortest way takes 23.8 / 4 = 5.95 s, so arrival has to come before 8.45 s; the 2.5 s on
    // top leave room for speeding up, braking and a path that is not quite the shortest.
    EXPECT_LT(frames * kDt, 23.8f / speed + 2.5f);
    // Four frames in five, not all of them: with 3 degrees a frame the agent needs several frames
    // to come round after a corner.
    EXPECT_GT(facingFrames, movingFrames * 8 / 10) << "turns to face the way it goes";
    EXPECT_NEAR(agent->remainingDistance(), 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NavObstacle,
                         ::testing::Values(ObstacleCase{"standing_box", NavArea::NotWalkable, {12, 2, 1}},
                                           ObstacleCase{"flat_patch_on_the_ground", NavArea::NotWalkable, {12, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lower speed has to cap the very next frame. Slowing from 8 to 2 at 8 units per second squared
// would take 0.75 s, so a gradual slowdown would break the limit within the 30 frames watched
// here.
TEST_F(NavAgent, LoweringTheSpeedHoldsFromTheNextFrame) {
    AddFloor(10, 60);
    AddSurface();
    NavMeshAgent* agent = AddAgent({0, 0, -25}, 8);
    agent->SetDestination({0, 0, 25});
    Frames(90);
    // Makes sure the agent is at full speed first; otherwise the lower limit could hold without
    // having done anything.
    ASSERT_GT(agent->velocity().magnitude(), 7.9f);
    agent->speed = 2;
    for (int i = 0; i < 30; ++i) {
        const Vector3 before = agent->transform()->position();
        Frame();
        ASSERT_LE(Horizontal(agent->transform()->position(), before), 2 * kDt * 1.001f);
        ASSERT_LE(agent->velocity().magnitude(), 2.001f);
    }
}

TEST_F(NavAgent, StopHoldsItOnThePathAndResumeCarriesOn) {
    AddFloor(10, 40);
    AddSurface();
    NavMeshAgent* agent = AddAgent({0, 0, -15}, 4);
    const Vector3 goal{0, 0, 15};
    agent->SetDestination(goal);
    Frames(60);
    agent->isStopped = true;
    Frames(60);  // braking takes 4 / 8 s
    // Sampled after the braking second, so any drift during the next 60 frames shows up as a
    // difference.
    const Vector3 held = agent->transform()->position();
    Frames(60);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), held), 1e-3f);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
    EXPECT_TRUE(agent->hasPath());
    // The path is 30 long and the agent has walked for about a second at up to 4 units a second,
    // so far more than 10 must be left while it is held.
    EXPECT_GT(agent->remainingDistance(), 10);

    agent->isStopped = false;
    // FramesUntil gives up after 600 frames without failing, which is why the distance is checked
    // again on the next line.
    FramesUntil([&] { return Horizontal(agent->transform()->position(), goal) < 0.05f; }, 10);
    EXPECT_LT(Horizontal(agent->transform()->position(), goal), 0.05f);
}

TEST_F(NavAgent, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    AddFloor(10, 40);
    AddSurface();
    NavMeshAgent* agent = AddAgent({0, 0, -15}, 4);
    agent->stoppingDistance = 3;
    agent->SetDestination({0, 0, 15});
    // Twelve seconds at 4 units a second would cover 48 units, more than the 30 to the
    // destination, so the agent had time to go further and stopped because of the distance set.
    Frames(12 * 60);
    const float left = 15 - agent->transform()->position().z;
    EXPECT_LE(left, 3.0f);
    // Braking that begins 3 units out and takes 1 unit leaves about 2, inside the range from 1.5
    // to 3.
    EXPECT_GT(left, 1.5f) << "braking at 8 u/s² from 4 u/s takes 1 unit";
}

TEST_F(NavAgent, ResetPathBrakesAndForgetsTheDestination) {
    AddFloor(10, 40);
    AddSurface();
    NavMeshAgent* agent = AddAgent({0, 0, -15}, 4);
    agent->SetDestination({0, 0, 15});
    Frames(60);
    // Shows there was a path to lose, so that hasPath() being false later is the work of
    // ResetPath().
    ASSERT_TRUE(agent->hasPath());
    agent->ResetPath();
    // Braking from 4 units a second takes half a second, so the agent stands still well before
    // this second is over.
    Frames(60);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
}

// A floor 10 wide from z = −20 to 20: destinations off it end at its edge,
// which the build keeps the agent radius (0.5, rounded up to whole cells of
// 0.2) inside the ground's edge.
struct OffMeshTarget {
    const char* name;
    Vector3 target;
    // Where the destination should end up, compared with a tolerance of 0.3. The side edge lies at
    // x = 5 and the build keeps three cells, 0.6, clear of it, so the mesh ends near 4.4 and the
    // 4.3 in the table fits.
    Vector3 reached;
};

class NavOffMeshTarget : public NavScene, public ::testing::WithParamInterface<OffMeshTarget> {};

TEST_P(NavOffMeshTarget, DestinationIsClampedToTheNearestPointOfTheMesh) {
    AddFloor(10, 40);
    AddSurface();
    NavMeshAgent* agent = AddAgent({0, 0, -5}, 6);
    // The surface is built during the first frame. Without this one SetDestination would have no
    // mesh to clamp to, and both its result and destination() are read straight away.
    Frame();
    EXPECT_TRUE(agent->SetDestination(GetParam().target));
    EXPECT_LT(Vector3::Distance(agent->destination(), GetParam().reached), 0.3f);
    // The longest walk, from z = −5 to about 19.4, takes some 4 s at 6 units a second, so 10 s are
    // ample for each target.
    Frames(10 * 60);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), agent->destination()), 0.05f);
}

// The targets leave the mesh to the side, upward, past the end and downward, so clamping is tested
// in height as well as across the ground.
INSTANTIATE_TEST_SUITE_P(Targets, NavOffMeshTarget,
                         ::testing::Values(OffMeshTarget{"beside_the_track", {30, 0, 5}, {4.3f, 0, 5}},
                                           OffMeshTarget{"high_above", {0, 20, 5}, {0, 0, 5}},
                                           OffMeshTarget{"beyond_the_end", {0, 0, 60}, {0, 0, 19.3f}},
                                           OffMeshTarget{"in_the_water_below", {-2, -15, 0}, {-2, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavAgent, DestinationOnACutOffPieceEndsAtTheNearestReachablePoint) {
    AddFloor(10, 20, {0, 0, 0});   // z from −10 to 10
    AddFloor(10, 10, {0, 3, 15});  // a ledge out of reach from z = 10 to 20, 3 up
    AddSurface();
    NavMeshAgent* agent = AddAgent({3, 0, -5}, 6);
    agent->SetDestination({-4, 3, 18});
    Frames(6 * 60);
    const Vector3 p = agent->transform()->position();
    // The lower floor ends at z = 10 and the mesh about 0.6 before it. The goal's x of −4 still
    // lies within the mesh, so only z gives way and the agent ends beside the ledge, not at some
    // other point of the edge.
    EXPECT_NEAR(p.z, 9.3f, 0.2f);
    EXPECT_NEAR(p.x, -4.0f, 0.2f);
    EXPECT_LT(agent->velocity().magnitude(), 1e-2f);
}

// An agent with no mesh beneath it stays where it is and says so.
struct OffMeshCase {
    const char* name;
    // False leaves the surface component out of the scene altogether, so no mesh is ever built.
    bool surface;
    // False keeps the same floor but marks it NotWalkable, so there is a surface with nothing to
    // build from.
    bool walkableFloor;
    Vector3 start;
};

class NavOffMeshAgent : public NavScene, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(NavOffMeshAgent, StaysPutAndReportsItWithoutCrashing) {
    const OffMeshCase& c = GetParam();
    // Placed as AddFloor would place it, with its top at y = 0, but through AddSource because the
    // area differs from case to case.
    AddSource(BoxMesh({10, 1, 40}), {0, -0.5f, 0}, c.walkableFloor ? NavArea::Walkable : NavArea::NotWalkable);
    if (c.surface) AddSurface();
    NavMeshAgent* agent = AddAgent(c.start);
    // A rotation other than identity, so that an agent resetting or turning its object would be
    // noticed.
    agent->transform()->localRotation = Quaternion::Euler(0, 30, 0);
    EXPECT_FALSE(agent->SetDestination({0, 0, 10}));
    Frames(120);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform()->position(), c.start);
    EXPECT_EQ(agent->transform()->rotation(), Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_EQ(agent->remainingDistance(), 0);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    // The target lies far outside the floor, which ends at x = 5 and z = 20. A refused warp has to
    // leave the object where it stood.
    EXPECT_FALSE(agent->Warp({60, 0, 60}));
    EXPECT_EQ(agent->transform()->position(), c.start);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavOffMeshAgent,
                         ::testing::Values(OffMeshCase{"no_surface", false, true, {0, 0, 0}},
                                           OffMeshCase{"nothing_walkable", true, false, {0, 0, 0}},
                                           OffMeshCase{"beside_the_track", true, true, {12, 0, 0}},
                                           OffMeshCase{"fallen_below", true, true, {0, -8, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavAgent, OffMeshAgentJoinsOnceItsObjectStandsOverTheMesh) {
    AddFloor(10, 40);
    AddSurface();
    NavMeshAgent* agent = AddAgent({12, 0, 0});
    // Given while the agent stands at x = 12, beside the floor. It is not given again, so the walk
    // at the end proves that the agent remembered it.
    agent->SetDestination({0, 0, 10});
    Frames(10);
    ASSERT_FALSE(agent->isOnNavMesh());
    agent->transform()->SetPosition({0, 0, 0});
    // From the origin it is 10 units at the default 3.5 a second, just under 3 s plus the time to
    // speed up.
    Frames(4 * 60);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(Horizontal(agent->transform()->position(), {0, 0, 10}), 0.05f) << "kept its destination";
}

struct RejoinCase {
    const char* name;
    // True switches the whole object off with SetActive, false only the agent with SetEnabled;
    // both have to lead to the same results.
    bool hideObject;  // or disable the component
};

class NavRejoin : public NavScene, public ::testing::WithParamInterface<RejoinCase> {};

TEST_P(NavRejoin, DisableLeavesTheCrowdAndEnableRejoinsWhereTheObjectIs) {
    AddFloor(20, 40);
    AddSurface();
    NavMeshAgent* agent = AddAgent({0, 0, -15}, 4);
    NavMeshAgent* other = AddAgent({5, 0, -15}, 4);
    agent->SetDestination({0, 0, 15});
    other->SetDestination({5, 0, 15});
    Frames(60);
    auto show = [&](bool on) {
        if (GetParam().hideObject)
            agent->gameObject()->SetActive(on);
        else
            agent->SetEnabled(on);
    };
    show(false);
    // Read without a frame in between: leaving happens inside the call that switches the agent
    // off, and rejoining below works the same way.
    EXPECT_FALSE(agent->isOnNavMesh());
    const Vector3 carried{-6, 0, 2};  // somewhere else carried it meanwhile
    agent->transform()->SetPosition(carried);
    Frames(60);
    EXPECT_EQ(agent->transform()->position(), carried) << "a disabled agent does not move its object";
    // At 4 units a second the other agent can be no further than z = −11 after the first 60
    // frames, so being past −10 means it kept walking after this one left.
    EXPECT_GT(other->transform()->position().z, -10) << "the others walk on";

    show(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    // The agent takes its place from the object as it stands now, not from where it was when it
    // left the crowd.
    EXPECT_LT(Horizontal(agent->nextPosition(), carried), 0.05f);
    EXPECT_FALSE(agent->hasPath()) << "disabling forgets the destination";
    Frame();
    EXPECT_LT(Horizontal(agent->transform()->position(), carried), 0.05f);
    agent->SetDestination({-6, 0, 12});
    Frames(5 * 60);
    EXPECT_LT(Horizontal(agent->transform()->position(), {-6, 0, 12}), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Ways, NavRejoin, ::testing::Values(RejoinCase{"component", false}, RejoinCase{"object", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavAgent, PositionUpdatesOffLeaveTheTransformAloneAndResumeFromTheObject) {
    AddFloor(20, 40);
    AddSurface();
    NavMeshAgent* agent = AddAgent({0, 0, -15}, 4);
    const Vector3 goal{0, 0, 15};
    agent->SetDestination(goal);
    Frames(30);
    Transform* t = agent->transform();

    // A mover takes over: the agent is paused the way a bumped runner's is.
    agent->updatePosition = false;
    agent->updateRotation = false;
    const Vector3 at = t->position();
    const Quaternion facing = t->rotation();
    Frames(30);
    EXPECT_EQ(t->position(), at);
    EXPECT_EQ(t->rotation(), facing);
    // With updates off the agent and its object part: nextPosition() follows the agent along the
    // path while the transform stays put.
    EXPECT_GT(agent->nextPosition().z, at.z + 1) << "the agent itself walks on";

    // Five units to the side and 4 ahead of the old spot, while the agent can have walked only
    // about 2 in half a second. Carrying on from either of those places would miss this one
    // clearly.
    const Vector3 landed{5, 0, at.z + 4};
    t->SetPosition(landed);
    agent->updatePosition = true;
    agent->updateRotation = true;
    Frame();
    // One frame has passed since updates came back on, so the object may be one step, about 0.067,
    // away from where it landed.
    EXPECT_LT(Horizontal(t->position(), landed), 4 * kDt * 1.001f) << "carries on from where the object landed";
    FramesUntil([&] { return Horizontal(t->position(), goal) < 0.05f; }, 10);
    EXPECT_LT(Horizontal(t->position(), goal), 0.05f);
}

TEST_F(NavAgent, WarpMovesAgentAndObjectAndKeepsTheDestination) {
    AddFloor(20, 40);
    AddSurface();
    NavMeshAgent* agent = AddAgent({0, 0, -15}, 4);
    const Vector3 goal{0, 0, 15};
    agent->SetDestination(goal);
    Frames(10);
    // Given half a unit above the floor, so the height check below shows that the agent is put on
    // the mesh and not left at the point passed in.
    ASSERT_TRUE(agent->Warp({3, 0.5f, 5}));
    EXPECT_LT(Horizontal(agent->transform()->position(), {3, 0, 5}), 0.01f);
    EXPECT_NEAR(agent->transform()->position().y, 0, 0.3f) << "put down on the mesh";
    // SetDestination is not called again. From (3, 5) to the goal it is about 10.4 units, some 2.6
    // s at 4 units a second, so four seconds reach it only if the destination outlived the warp.
    Frames(4 * 60);
    EXPECT_LT(Horizontal(agent->transform()->position(), goal), 0.05f);
}

TEST_F(NavAgent, EndingTheSurfaceOrAnAgentMidWalkIsSafe) {
    AddFloor(20, 40);
    NavMeshSurface* surface = AddSurface();
    NavMeshAgent* a = AddAgent({0, 0, -15}, 4);
    NavMeshAgent* b = AddAgent({5, 0, -15}, 4);
    a->SetDestination({0, 0, 15});
    b->SetDestination({5, 0, 15});
    Frames(30);
    // Destroyed while both are walking, so the crowd loses one member and has to keep the other
    // going.
    world.Destroy(a->gameObject());
    Frames(30);
    EXPECT_TRUE(b->isOnNavMesh());
    world.Destroy(surface->gameObject());
    // One frame is enough for the remaining agent to find that its mesh is gone; from then on it
    // must not move its object.
    Frame();
    EXPECT_FALSE(b->isOnNavMesh());
    const Vector3 left = b->transform()->position();
    Frames(30);
    EXPECT_EQ(b->transform()->position(), left);
}

TEST_F(NavAgent, NothingMovesWhileTimeStands) {
    AddFloor(10, 40);
    AddSurface();
    NavMeshAgent* agent = AddAgent({0, 0, -15}, 4);
    agent->SetDestination({0, 0, 15});
    // Gets the agent moving first, so that standing still afterwards comes from the time scale and
    // not from never having set off.
    Frames(30);
    Time::SetTimeScale(0);
    const Vector3 at = agent->transform()->position();
    Frames(30);
    EXPECT_EQ(agent->transform()->position(), at);
    // The time scale is static and not part of this world, so it is set back before the test ends.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace engine::test
