/*
 * Moves a CharacterController with direct Move calls among boxes and checks where it ends, whether
 * it is grounded and which hits it reports. Each test builds its own PhysicsFixture, places a
 * mover and runs one physics step before the first Move; tests that need firm ground then call
 * Settle. Motion comes from the Move arguments alone, so gravity is a small downward part added by
 * hand. Expected positions are worked out from the box faces, the mover's half-width of 0.5 and
 * kSkin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/controller_collider_hit.h"

using namespace engine;
using namespace testing_physics;

namespace {

// The gap the mover keeps to whatever it touches: it rests at y = 0.08 on a floor whose top is at
// 0.
constexpr float kSkin = 0.08f;

// Sits on the mover's own object and has to be added before the Move that is to be recorded. Both
// lists grow together, so the same index in each belongs to the same hit.
class HitRecorder : public Behaviour {
public:
    std::vector<std::string> tags;
    std::vector<Vector3> normals;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        tags.push_back(hit.gameObject->tag);
        normals.push_back(hit.normal);
    }
};

// Settles a mover onto whatever is below it.
void Settle(CharacterController* cc) {
    // Up to 10 units down in all, enough for the heights used here. It needs a floor below, since
    // nothing else ends the fall.
    for (int i = 0; i < 20; ++i) cc->Move({0, -0.5f, 0});
}

TEST(Mover, StandsGroundedOnAFloorAtSkinHeight) {
    PhysicsFixture f;
    f.Floor();
    CharacterController* cc = f.Mover({0, 1, 0});
    f.Steps(1);
    Settle(cc);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().y, kSkin, 0.01f);
    // Walking on while gravity pulls keeps it on the ground.
    for (int i = 0; i < 10; ++i) cc->Move({0.1f, -0.05f, 0});
    EXPECT_TRUE(cc->isGrounded());
    // Ten moves of 0.1 add up to 1. The downward part of each is stopped by the floor and must not
    // slow the walk.
    EXPECT_NEAR(cc->transform()->position().x, 1.0f, 0.01f);
    EXPECT_NEAR(cc->transform()->position().y, kSkin, 0.01f);
}

TEST(Mover, IsNotGroundedInTheAirAndFallsFreely) {
    PhysicsFixture f;
    f.Floor();
    CharacterController* cc = f.Mover({0, 5, 0});
    f.Steps(1);
    cc->Move({0, -0.1f, 0});
    EXPECT_FALSE(cc->isGrounded());
    // With nothing below, the whole 0.1 is carried out: 5 − 0.1 = 4.9.
    EXPECT_NEAR(cc->transform()->position().y, 4.9f, 1e-4f);
    // Walking off an edge leaves the ground too.
    Settle(cc);
    ASSERT_TRUE(cc->isGrounded());
    cc->transform()->SetPosition({19.0f, kSkin, 0});
    // Goes from x = 19 to 22, off the floor, with hardly any downward motion, so the grounded
    // state has to be found anew and not carried over from Settle.
    cc->Move({3, -0.01f, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST(Mover, SlidesAlongAWallKeepingItsTangentialMotion) {
    PhysicsFixture f;
    f.Box("wall", {2, 2, 0}, {1, 4, 40}, "Wall");  // its face at x = 1.5
    CharacterController* cc = f.Mover({0, 1, 0});
    auto* hits = cc->gameObject()->AddComponent<HitRecorder>();
    f.Steps(1);
    // A single diagonal move: x is stopped at 1.5 − 0.5 − 0.08 = 0.92 while z gets its full 2.
    // There is no floor, so an unchanged y shows that the slide adds no vertical motion.
    cc->Move({2, 0, 2});
    Vector3 p = cc->transform()->position();
    EXPECT_NEAR(p.x, 1.5f - 0.5f - kSkin, 0.01f);
    EXPECT_NEAR(p.z, 2.0f, 0.01f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_TRUE(cc->collisionFlags() & kCollisionSides);
    // Comparing the whole list also demands that sliding along the wall in one Move reports it
    // exactly once.
    ASSERT_EQ(hits->tags, (std::vector<std::string>{"Wall"}));
    EXPECT_NEAR(hits->normals[0].x, -1.0f, 1e-3f);
}

struct StepCase {
    float height;
    bool climbs;
};

class MoverStep : public testing::TestWithParam<StepCase> {};

TEST_P(MoverStep, ClimbsStepsBelowTheStepOffsetOnly) {
    StepCase c = GetParam();
    PhysicsFixture f;
    f.Floor();
    // Centred at half its height so that it stands on the floor, and 2 wide, so its top reaches
    // from x = 2 to x = 4.
    f.Box("step", {3, c.height / 2, 0}, {2, c.height, 4});  // front face at x = 2
    CharacterController* cc = f.Mover({0, 0.5f, 0});
    f.Steps(1);
    Settle(cc);
    // Thirty moves of 0.1 lead to x = 3, the middle of the step, if it can be climbed; otherwise
    // the mover stays at 2 − 0.5 − 0.08 = 1.42.
    for (int i = 0; i < 30; ++i) cc->Move({0.1f, -0.05f, 0});
    Vector3 p = cc->transform()->position();
    if (c.climbs) {
        EXPECT_NEAR(p.x, 3.0f, 0.1f);
        EXPECT_NEAR(p.y, c.height + kSkin, 0.01f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        EXPECT_NEAR(p.x, 2.0f - 0.5f - kSkin, 0.02f);  // against the edge or the face
        EXPECT_NEAR(p.y, kSkin, 0.01f);
    }
}

// The heights 0.28 and 0.5 lie on either side of the mover's step offset, so a changed offset in
// the fixture may call for new values here.
INSTANTIATE_TEST_SUITE_P(Heights, MoverStep,
                         testing::Values(StepCase{0.2f, true}, StepCase{0.28f, true}, StepCase{0.5f, false},
                                         StepCase{1.0f, false}));

TEST(Mover, ClimbsAGentleRampButNotASteepOne) {
    for (auto [angle, climbs] : {std::pair{20.0f, true}, std::pair{60.0f, false}}) {
        PhysicsFixture f;
        f.Floor();
        GameObject* ramp = f.Box("ramp", {4, 0, 0}, {8, 0.2f, 4});
        // Turned about its centre at (4, 0, 0), so the lower half sinks below the floor and the
        // upper half rises out of it near x = 4.
        ramp->transform()->localRotation = Quaternion::Euler(0, 0, angle);
        CharacterController* cc = f.Mover({0, 0.5f, 0});
        f.Steps(1);
        Settle(cc);
        // Sixty moves cover 6 units. On the 20° ramp the surface at x = 6 is about 2 × 0.36 + 0.1
        // ≈ 0.83 high, above the 0.6 asked for.
        for (int i = 0; i < 60; ++i) cc->Move({0.1f, -0.2f, 0});
        if (climbs)
            EXPECT_GT(cc->transform()->position().y, 0.6f) << angle;
        else
            EXPECT_LT(cc->transform()->position().y, 0.4f) << angle;
    }
}

TEST(Mover, ReportsTheFloorItLandsOnByTag) {
    PhysicsFixture f;
    f.Floor();
    CharacterController* cc = f.Mover({0, 0.3f, 0});
    auto* hits = cc->gameObject()->AddComponent<HitRecorder>();
    f.Steps(1);
    // Longer than the drop of 0.3, so the floor is met within this one call and reported once.
    cc->Move({0, -1, 0});
    ASSERT_EQ(hits->tags, (std::vector<std::string>{"Floor"}));
    EXPECT_NEAR(hits->normals[0].y, 1.0f, 1e-3f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST(Mover, ADisabledMoverNeitherMovesNorBlocks) {
    PhysicsFixture f;
    CharacterController* a = f.Mover({0, 0, 0}, "a");
    CharacterController* b = f.Mover({3, 0, 0}, "b");
    f.Steps(1);
    // Enabled, b blocks a.
    a->Move({2, 0, 0});
    // Two half-widths and one skin short of b: 1.92, just under the 2 asked for.
    EXPECT_NEAR(a->transform()->position().x, 3.0f - 1.0f - 0.08f, 0.01f);
    a->transform()->SetPosition({0, 0, 0});
    b->SetEnabled(false);
    // Six units lead straight through b's place at x = 3, so arriving at 6 shows that b no longer
    // blocks.
    a->Move({6, 0, 0});
    EXPECT_NEAR(a->transform()->position().x, 6.0f, 1e-4f);
    EXPECT_EQ(b->Move({1, 0, 0}), kCollisionNone);
    EXPECT_NEAR(b->transform()->position().x, 3.0f, 1e-6f);
    // Enabled again, it blocks again.
    b->SetEnabled(true);
    a->transform()->SetPosition({0, 0, 0});
    a->Move({2, 0, 0});
    EXPECT_LT(a->transform()->position().x, 2.0f);
}

TEST(Mover, StartsItsNextMoveWhereGameCodePutIt) {
    PhysicsFixture f;
    f.Floor();
    f.Box("wall", {2, 2, 0}, {1, 4, 40});
    CharacterController* cc = f.Mover({0, 0.5f, 0});
    f.Steps(1);
    Settle(cc);
    // Teleported beyond the wall, it moves on from there unhindered.
    cc->transform()->SetPosition({5, kSkin, 0});
    cc->Move({1, -0.05f, 0});
    EXPECT_NEAR(cc->transform()->position().x, 6.0f, 1e-3f);
    EXPECT_TRUE(cc->isGrounded());
    // Its collider went with it: a ray finds it there.
    RaycastHit hit;
    // Cast from above at the mover's new place. The mover stands on the floor, so the ray meets it
    // first; a collider left behind at the old spot would make the floor the hit.
    ASSERT_TRUE(Physics::Raycast({6, 5, 0}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.collider, cc);
}

}  // namespace
