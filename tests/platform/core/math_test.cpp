/*
 * Checks the scalar, vector and quaternion maths against values worked out by hand. The cases fix
 * the conventions other code depends on: halves round to even, Euler angles are in degrees and
 * apply in z, x, y order, angles read back from 0 up to 360, and interpolation takes the shorter
 * way round.
 */
#include <gtest/gtest.h>

#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"

using namespace engine;

namespace {

// Compares by component with a tolerance, since rotated vectors carry float rounding; angles in
// degrees get a looser one.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A half goes to the even neighbour, so 16.5 gives 16 but 27.5 gives 28. The inputs just beside
// 2.5 show that the rule applies to exact halves alone. For -0.5 a result of negative zero passes
// too, because it compares equal to 0.
TEST(Mathf, RoundsHalvesToEven) {
    struct Case {
        float in, out;
    } cases[] = {{16.5f, 16}, {27.5f, 28}, {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0},
                 {-1.5f, -2}, {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {7.0f, 7}};
    for (auto c : cases) EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
}

TEST(Mathf, LerpClampsButUnclampedDoesNot) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // A full step of 3 would reach 12, so the result stops at the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
}

TEST(Vector, CrossFollowsTheComponentFormula) {
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // Works out to (-3, 6, -3); swapping the operands would flip each sign.
    ExpectNear(Vector3::Cross({1, 2, 3}, {4, 5, 6}), {2 * 6 - 3 * 5, 3 * 4 - 1 * 6, 1 * 5 - 2 * 4});
}

TEST(Vector, MoveTowardsStopsAtTarget) {
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), {1, 0, 0});
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Yaw 90 turns forward to the right; pitch 90 turns forward down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    Quaternion zxy = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                     Quaternion::AngleAxis(10, Vector3::forward());
    Quaternion e = Quaternion::Euler(20, 30, 10);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(zxy, e)), 1.0f, 1e-5f);
}

// Negative and overlarge angles come back wrapped: -10 as 350 and 370 as 10. The pitches stay
// within 90 degrees of level, because a steeper one could come back as a different but equal set
// of angles.
TEST(Quaternion, EulerRoundTripsIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {{{10, 20, 30}, {10, 20, 30}},       {{-10, -20, -30}, {350, 340, 330}},
                 {{0, 370, 0}, {0, 10, 0}},          {{45, 180, 0}, {45, 180, 0}},
                 {{0, 0, 0}, {0, 0, 0}},             {{80, 200, 300}, {80, 200, 300}}};
    for (auto c : cases) {
        Vector3 back = Quaternion::Euler(c.in).eulerAngles();
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        ExpectNear(back, c.out, 2e-2f);
    }
}

TEST(Quaternion, InterpolationTakesTheShortArc) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 350, 0);
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};  // the same rotation, other hemisphere
    for (Quaternion target : {b, negB}) {
        // Halfway between 10 and 350 the short way is 0, not 180.
        EXPECT_NEAR(Quaternion::Lerp(a, target, 0.5f).eulerAngles().y, 0.0f, 0.05f);
        Vector3 s = Quaternion::Slerp(a, target, 0.5f).eulerAngles();
        // Rounding can leave the yaw a hair below zero, which reads as nearly 360, so both sides
        // of the wrap pass.
        EXPECT_TRUE(s.y < 0.05f || s.y > 359.95f) << s.y;
    }
}

TEST(Quaternion, RotateTowardsLimitsTheStep) {
    Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 30)), 30, 0.05f);
    // The rotation is 90 degrees in all, so a step of 200 must land on the target and not pass it.
    EXPECT_NEAR(Quaternion::Angle(to, Quaternion::RotateTowards(from, to, 200)), 0, 0.05f);
}

TEST(Quaternion, LookRotationPointsForwardWithUp) {
    Quaternion q = Quaternion::LookRotation({1, 0, 1}, Vector3::up());
    ExpectNear(q * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    ExpectNear(q * Vector3::up(), Vector3::up());
    // A zero vector has no direction to look in; the expected answer is no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Forward along up still gives a proper rotation.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

// A straight-line blend would give (1, 0, 1), whose length is about 1.41; turning along the arc
// keeps it at 2.
TEST(Vector, SlerpKeepsLengthAndTurns) {
    Vector3 v = Vector3::Slerp({2, 0, 0}, {0, 0, 2}, 0.5f);
    EXPECT_NEAR(v.magnitude(), 2.0f, 1e-4f);
    ExpectNear(v.normalized(), Vector3{1, 0, 1}.normalized());
}

}  // namespace
