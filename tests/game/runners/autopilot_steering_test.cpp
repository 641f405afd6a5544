#include "game/app/autopilot_steering.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/world.h"

namespace game {
namespace {

using engine::Vector3;

TEST(AutopilotSteering, TurnsTowardThePointAheadAndHoldsCourseOnIt) {
    // Positive is to her right, as a drag to the right turns her.
    EXPECT_NEAR(AutopilotSteering::YawTo({0, 0, 1}, {1, 0, 1}), 45, 1e-3);
    EXPECT_NEAR(AutopilotSteering::YawTo({0, 0, 1}, {-1, 0, 1}), -45, 1e-3);
    EXPECT_NEAR(AutopilotSteering::YawTo({0, 0, 1}, {0, 5, 3}), 0, 1e-3);

    engine::World world;
    engine::GameObject* waypoints = world.CreateObject("Waypoints");
    world.CreateObject("Waypoint1", waypoints->transform())->transform()->localPosition = {4, 0, 10};
    world.CreateObject("Waypoint2", waypoints->transform())->transform()->localPosition = {-4, 0, 20};
    AutopilotSteering steering;
    steering.ReadTrack(world);
    ASSERT_TRUE(steering.hasTrack());

    // The point ahead is to her right: drag right, as far as the turn limit allows.
    float drag = steering.DragPixels({0, 0, 0}, {0, 0, 1}, 90, 1, 540);
    EXPECT_GT(drag, 0);
    EXPECT_LE(drag, AutopilotSteering::kMaxTurn * 11 + 1e-3f);
    // Heading straight at it: a few drags bring her turn under the turning
    // threshold (the turn already under way counted), then the finger rests.
    Vector3 at{4, 0, 2};
    int drags = 0;
    while (drags < 5 && steering.DragPixels(at, {0, 0, 1}, 90, 1, 540) != 0) ++drags;
    EXPECT_GT(drags, 0);
    EXPECT_LT(drags, 5);
    EXPECT_EQ(steering.DragPixels(at, {0, 0, 1}, 90, 1, 540), 0);
    // A lifted finger turns her no more; the next drag is made afresh.
    steering.FingerLifted();
    EXPECT_EQ(steering.DragPixels(at, {0, 0, 1}, 90, 1, 540), 0);
    // Past the first point she heads for the second, on her left.
    float next = steering.DragPixels({0, 0, 15}, {0, 0, 1}, 90, 1, 540);
    EXPECT_LT(next, 0);
}

}  // namespace
}  // namespace game
