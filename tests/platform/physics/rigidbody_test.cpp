/*
 * Steps small scenes and compares the bodies' motion with values worked out by hand for steps of
 * 0.02 seconds. Forces and torques are queued on a body first and show in its velocity only once a
 * step has run. Expected velocities include one step of gravity where it is on.
 */
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

using namespace engine;
using namespace testing_physics;

namespace {

Rigidbody* Ball(PhysicsFixture& f, Vector3 at) {
    GameObject* o = f.world.CreateObject("ball");
    o->transform()->localPosition = at;
    auto* rb = o->AddComponent<Rigidbody>();
    // The radius of 0.5 is also the height at which the ball's centre rests on the floor.
    o->AddComponent<SphereCollider>(0.5f);
    return rb;
}

struct ForceCase {
    Vector3 v;
    float mass;
    bool gravity;
};

class ForceRule : public testing::TestWithParam<ForceCase> {};

TEST_P(ForceRule, FiftyTimesVOnMassOneForOneStepGivesV) {
    ForceCase c = GetParam();
    PhysicsFixture f;
    Rigidbody* rb = Ball(f, {0, 10, 0});
    rb->mass = c.mass;
    rb->useGravity = c.gravity;
    rb->AddForce(c.v * 50.0f);
    f.Steps(1);
    // A force of 50v over 0.02 seconds adds v / mass: {-2, 0, 7} on mass 2 gives {-1, 0, 3.5}.
    // Gravity adds the same velocity whatever the mass.
    Vector3 expected = c.v / c.mass + (c.gravity ? Physics::gravity * 0.02f : Vector3::zero());
    Vector3 v = rb->velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-4f);
    EXPECT_NEAR(v.y, expected.y, 1e-4f);
    EXPECT_NEAR(v.z, expected.z, 1e-4f);
    // The force was for that step only.
    f.Steps(1);
    // Only x is compared, since gravity goes on changing y.
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForceRule,
                         testing::Values(ForceCase{{3, 4, 5}, 1, false}, ForceCase{{-2, 0, 7}, 2, false},
                                         ForceCase{{0, 8, 6}, 1, true}));

TEST(Rigidbody, ABodyAddedAtRunTimeTakesTheThrowOnTheNextStep) {
    PhysicsFixture f;
    // The world is already running when the body is added.
    f.Steps(2);
    GameObject* bouquet = f.world.CreateObject("bouquet");
    bouquet->transform()->localPosition = {0, 2, 0};
    auto* rb = bouquet->AddComponent<Rigidbody>();
    bouquet->AddComponent<CapsuleCollider>(0.1f, 0.5f);
    bouquet->layer = 11;
    rb->isKinematic = false;
    rb->AddForce(Vector3(0, 5, 10) * 50.0f);
    f.Steps(1);
    EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 5.0f - 9.81f * 0.02f, 1e-3f);
    // The position moves with the velocity just updated: 10 * 0.02 = 0.2 within the same step.
    EXPECT_NEAR(bouquet->transform()->position().z, 0.2f, 1e-3f);
}

TEST(Rigidbody, TorqueSpinsAboutItsAxis) {
    PhysicsFixture f;
    Rigidbody* rb = Ball(f, {0, 10, 0});
    rb->useGravity = false;
    rb->AddTorque({0, 5, 0});
    f.Steps(1);
    Vector3 w = rb->angularVelocity();
    // A solid sphere of mass 1 and radius 0.5 has inertia 0.1, so this torque would give 5 * 0.02
    // / 0.1 = 1 radian per second, about 12.6 degrees over the eleven steps.
    EXPECT_GT(w.y, 0.5f);
    EXPECT_NEAR(w.x, 0, 1e-5f);
    EXPECT_NEAR(w.z, 0, 1e-5f);
    f.Steps(10);
    EXPECT_GT(Quaternion::Angle(Quaternion::identity(), rb->transform()->rotation()), 10.0f);
}

TEST(Rigidbody, AKinematicBodyIgnoresGravityUntilMadeSimulated) {
    PhysicsFixture f;
    f.Floor();
    Rigidbody* rb = Ball(f, {0, 5, 0});
    rb->isKinematic = true;
    f.Steps(30);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 5.0f);
    // It still follows its transform.
    rb->transform()->localPosition = {1, 4, 0};
    f.Steps(1);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 4.0f);
    rb->isKinematic = false;
    // Three seconds, while the fall of 3.5 units takes under one: the rest is time to settle.
    f.Steps(150);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.05f);  // resting on the floor
    EXPECT_NEAR(rb->transform()->position().x, 1.0f, 0.05f);
}

TEST(Rigidbody, IgnoredLayersFallThroughEachOther) {
    PhysicsFixture f;
    GameObject* floor = f.Floor();
    floor->layer = 3;
    Rigidbody* rb = Ball(f, {0, 2, 0});
    rb->gameObject()->layer = 11;
    Physics::IgnoreLayerCollision(3, 11);
    f.Steps(50);
    // One second of free fall from height 2 ends near -3; a floor that stopped the ball would hold
    // it at 0.5.
    EXPECT_LT(rb->transform()->position().y, -1.0f);
}

TEST(Rigidbody, VelocityCanBeSetAndRead) {
    PhysicsFixture f;
    Rigidbody* rb = Ball(f, {0, 10, 0});
    rb->useGravity = false;
    f.Steps(1);
    rb->SetVelocity({5, 0, 0});
    f.Steps(10);
    // Ten steps are 0.2 seconds, so speed 5 covers 1 unit, provided nothing slows the body.
    EXPECT_NEAR(rb->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
}

}  // namespace
