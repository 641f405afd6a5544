// Paths planned on the built mesh without an agent: whether they get to the
// goal, end short of it, or cannot start at all.
#include <vector>

#include "tests/platform/nav/nav_fixture.h"

namespace engine::test {
namespace {

// A box of the scene: its size, where its centre stands, and what it is.
struct PathBox {
    Vector3 size, centre;
    NavArea area = NavArea::Walkable;
};
// A floor 1 thick whose top is at y = 0, centred at z.
PathBox Floor(float width, float length, float z = 0) { return {{width, 1, length}, {0, -0.5f, z}}; }

struct PathCase {
    const char* name;
    std::vector<PathBox> boxes;
    Vector3 from, to;
    NavMeshPathStatus status;
};

class NavPath : public NavScene, public ::testing::WithParamInterface<PathCase> {};

TEST_P(NavPath, PlansFromTheStartTowardTheGoal) {
    const PathCase& c = GetParam();
    for (const PathBox& b : c.boxes) AddSource(BoxMesh(b.size), b.centre, b.area);
    NavMeshSurface* surface = AddSurface();
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshPath path = surface->CalculatePath(c.from, c.to);
    ASSERT_EQ(path.status, c.status);
    if (c.status == NavMeshPathStatus::Invalid) {
        EXPECT_TRUE(path.corners.empty());
        return;
    }
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(Horizontal(path.corners.front(), c.from), 0.3f);
    const float endToGoal = Horizontal(path.corners.back(), c.to);
    if (c.status == NavMeshPathStatus::Complete)
        EXPECT_LT(endToGoal, 0.3f);
    else
        EXPECT_GT(endToGoal, 1.0f);  // it stops where the ground it can get to ends
}

const PathCase kPaths[] = {
    {"straight_floor", {Floor(10, 40)}, {0, 0, -15}, {0, 0, 15}, NavMeshPathStatus::Complete},
    {"two_floors_with_a_gap",
     {Floor(10, 10, -10), Floor(10, 10, 10)},
     {0, 0, -10},
     {0, 0, 10},
     NavMeshPathStatus::Partial},
    {"wall_across_the_whole_floor",
     {Floor(10, 40), {{12, 2, 1}, {0, 1, 0}, NavArea::NotWalkable}},
     {0, 0, -15},
     {0, 0, 15},
     NavMeshPathStatus::Partial},
    {"goal_beyond_the_end_of_the_floor", {Floor(10, 40)}, {0, 0, -15}, {0, 0, 40}, NavMeshPathStatus::Partial},
    {"start_in_the_air_above_the_floor", {Floor(10, 40)}, {0, 10, -15}, {0, 0, 15}, NavMeshPathStatus::Invalid},
};

INSTANTIATE_TEST_SUITE_P(Cases, NavPath, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

using NavPathQuery = NavScene;

// A wall with a way round at one side: the path turns through the opening.
TEST_F(NavPathQuery, GoesRoundAnObstacleThroughTheOpening) {
    AddFloor(20, 40);
    AddSource(BoxMesh({14, 2, 1}), {-3, 1, 0}, NavArea::NotWalkable);  // leaves x from 4 to 10 open
    NavMeshSurface* surface = AddSurface();
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshPath path = surface->CalculatePath({0, 0, -10}, {0, 0, 10});
    ASSERT_TRUE(path.complete());
    ASSERT_GT(path.corners.size(), 2u);
    bool throughOpening = false;
    for (const Vector3& c : path.corners) throughOpening = throughOpening || c.x > 4;
    EXPECT_TRUE(throughOpening);
}

TEST_F(NavPathQuery, NothingBuiltPlansNothing) {
    AddFloor(10, 40);
    NavMeshSurface* surface = AddSurface();
    NavMeshPath path = surface->CalculatePath({0, 0, -15}, {0, 0, 15});
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

}  // namespace
}  // namespace engine::test
