#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/sphere_collider.h"

using namespace engine;
using namespace testing_physics;

namespace {

// A static trigger at the origin and a runner box on a kinematic body that game code slides through it.
struct TriggerScene : PhysicsFixture {
    TriggerScene() {
        pickup = Box("pickup", {0, 0, 0}, {1, 1, 1}, "Pickup", true);
        pickupCount = pickup->AddComponent<TriggerCounter>();
        runner = CarriedBox("runner", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, "Bridge", true);
        runnerCount = runner->AddComponent<TriggerCounter>();
    }
    void RunnerAt(float x) {
        runner->transform()->localPosition = {x, 0, 0};
        Steps(1);
    }
    GameObject* pickup;
    GameObject* runner;
    TriggerCounter* pickupCount;
    TriggerCounter* runnerCount;
};

TEST(Triggers, EnterFiresOncePerOverlapOnBothSides) {
    TriggerScene s;
    s.Steps(2);
    EXPECT_EQ(s.pickupCount->enters, 0);
    s.RunnerAt(-0.5f);
    EXPECT_EQ(s.pickupCount->enters, 1);
    EXPECT_EQ(s.runnerCount->enters, 1);
    EXPECT_EQ(s.pickupCount->last, s.runner->GetComponent<Collider>());
    EXPECT_EQ(s.runnerCount->last->gameObject()->tag, "Pickup");
    // Still overlapping, moving or not: no more contacts.
    s.RunnerAt(0.0f);
    s.RunnerAt(0.3f);
    s.Steps(3);
    EXPECT_EQ(s.pickupCount->enters, 1);
    // Out and back in: a new contact.
    s.RunnerAt(3.0f);
    EXPECT_EQ(s.pickupCount->enters, 1);
    s.RunnerAt(0.5f);
    EXPECT_EQ(s.pickupCount->enters, 2);
    EXPECT_EQ(s.runnerCount->enters, 2);
}

TEST(Triggers, AFrameWithoutAStepDeliversNothing) {
    TriggerScene s;
    s.Steps(1);
    s.runner->transform()->localPosition = Vector3::zero();
    s.world.Frame(0.005);
    EXPECT_EQ(s.pickupCount->enters, 0);
    s.world.Frame(0.016);
    EXPECT_EQ(s.pickupCount->enters, 1);
}

TEST(Triggers, TheCollisionMatrixFiltersContactsAndLayersMayChange) {
    TriggerScene s;
    Physics::IgnoreLayerCollision(12, 13);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 12));
    s.runner->layer = 12;
    s.pickup->layer = 13;
    s.Steps(1);
    s.RunnerAt(0);
    s.Steps(2);
    EXPECT_EQ(s.pickupCount->enters, 0);
    EXPECT_EQ(s.runnerCount->enters, 0);
    // The runner lands on a layer that collides: the overlap begins now.
    s.runner->layer = 0;
    s.Steps(1);
    EXPECT_EQ(s.pickupCount->enters, 1);
    // Back on an ignored layer the pair ends; allowed again, it begins again.
    s.runner->layer = 12;
    s.Steps(1);
    Physics::IgnoreLayerCollision(12, 13, false);
    s.Steps(1);
    EXPECT_EQ(s.pickupCount->enters, 2);
}

TEST(Triggers, DisabledCollidersAndSolidPairsReportNothing) {
    TriggerScene s;
    s.Steps(1);
    s.pickup->GetComponent<Collider>()->SetEnabled(false);
    s.RunnerAt(0);
    EXPECT_EQ(s.pickupCount->enters, 0);
    // Re-enabled while overlapping: the overlap begins.
    s.pickup->GetComponent<Collider>()->SetEnabled(true);
    s.Steps(1);
    EXPECT_EQ(s.pickupCount->enters, 1);
    // Two solid colliders touching are no trigger contact.
    s.pickup->GetComponent<Collider>()->isTrigger = false;
    s.runner->GetComponent<Collider>()->isTrigger = false;
    s.RunnerAt(3);
    s.RunnerAt(0);
    EXPECT_EQ(s.pickupCount->enters, 1);
}

// Destroys or hides objects from inside the contact.
class Destroyer : public Behaviour {
public:
    GameObject* victim = nullptr;
    bool hide = false;
    int enters = 0;
    void OnTriggerEnter(Collider*) override {
        ++enters;
        if (hide)
            victim->SetActive(false);
        else
            Destroy(victim);
    }
};

TEST(Triggers, AHandlerMayDestroyTheTriggerOrTheOtherSide) {
    PhysicsFixture f;
    // The pickup is older, so it hears of the contact first and destroys itself.
    GameObject* pickup = f.Box("pickup", {0, 0, 0}, {1, 1, 1}, "Pickup", true);
    auto* d = pickup->AddComponent<Destroyer>();
    d->victim = pickup;
    GameObject* runner = f.CarriedBox("runner", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, "Bridge", true);
    auto* runnerCount = runner->AddComponent<TriggerCounter>();
    // A second pickup at the same place destroys the runner instead.
    GameObject* bomb = f.Box("bomb", {0, 0, 0}, {1, 1, 1}, "Bomb", true);
    auto* bombCount = bomb->AddComponent<TriggerCounter>();
    f.Steps(3);
    EXPECT_EQ(d->enters, 1);
    EXPECT_TRUE(pickup->destroyed());
    // The runner never hears of the destroyed pickup.
    EXPECT_NE(runnerCount->last, pickup->GetComponent<Collider>());
    GameObject* killer = f.Box("killer", {5, 0, 0}, {1, 1, 1}, "Killer", true);
    auto* k = killer->AddComponent<Destroyer>();
    k->victim = runner;
    f.Steps(1);
    runner->transform()->localPosition = {5, 0, 0};
    f.Steps(1);
    EXPECT_EQ(k->enters, 1);
    EXPECT_TRUE(runner->destroyed());
    f.Steps(5);
    EXPECT_EQ(bombCount->enters, 1);
}

TEST(Triggers, AHandlerMayHideTheOtherSide) {
    PhysicsFixture f;
    GameObject* pickup = f.Box("pickup", {0, 0, 0}, {1, 1, 1}, "Pickup", true);
    auto* d = pickup->AddComponent<Destroyer>();
    d->hide = true;
    GameObject* runner = f.CarriedBox("runner", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, "Bridge", true);
    d->victim = runner;
    auto* runnerCount = runner->AddComponent<TriggerCounter>();
    f.Steps(1);
    runner->transform()->localPosition = Vector3::zero();
    f.Steps(2);
    EXPECT_EQ(d->enters, 1);
    EXPECT_EQ(runnerCount->enters, 0);
    // Shown again while still overlapping: a new contact.
    runner->SetActive(true);
    f.Steps(1);
    EXPECT_EQ(d->enters, 2);
}

TEST(Triggers, ParentedCollidersFollowTheirParent) {
    PhysicsFixture f;
    // The body trigger hangs well below the mover's own capsule, so only it meets the waypoint.
    GameObject* waypoint = f.Box("waypoint", {10, -4, 0}, {1, 3, 3}, "Waypoint", true);
    auto* waypointCount = waypoint->AddComponent<TriggerCounter>();
    GameObject* runner = f.Mover({0, 0, 0})->gameObject();
    GameObject* body = f.world.CreateObject("body", runner->transform());
    body->transform()->localPosition = {0, -4, 0};
    body->tag = "Bridge";
    body->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
    f.Steps(1);
    for (int i = 0; i < 12 && waypointCount->enters == 0; ++i) {
        runner->transform()->localPosition += Vector3(1, 0, 0);
        f.Steps(1);
    }
    EXPECT_EQ(waypointCount->enters, 1);
    EXPECT_EQ(waypointCount->last->gameObject(), body);
}

TEST(Triggers, AMoverReportsTriggersRightAfterItsMove) {
    PhysicsFixture f;
    GameObject* pickup = f.Box("pickup", {2, 1, 0}, {1, 1, 1}, "Pickup", true);
    auto* pickupCount = pickup->AddComponent<TriggerCounter>();
    CharacterController* cc = f.Mover({0, 0, 0});
    auto* moverCount = cc->gameObject()->AddComponent<TriggerCounter>();
    f.Steps(1);
    cc->Move({1.5f, 0, 0});
    EXPECT_EQ(pickupCount->enters, 1);
    EXPECT_EQ(moverCount->enters, 1);
    EXPECT_EQ(pickupCount->last, cc);
    // Moving inside, and the steps after, add nothing; leaving and coming back does.
    cc->Move({0.2f, 0, 0});
    f.Steps(2);
    EXPECT_EQ(pickupCount->enters, 1);
    cc->Move({3, 0, 0});
    f.Steps(1);
    cc->Move({-3, 0, 0});
    EXPECT_EQ(pickupCount->enters, 2);
    EXPECT_NEAR(cc->transform()->position().x, 1.7f, 1e-4f);  // triggers never block
}

// Who can begin a trigger contact: two colliders overlapping from the first
// step report only when one of them has a rigid body or is (or rides on) a
// character mover. Level triggers resting on the floor or against a diamond
// stay quiet until a runner comes.
struct OverlapCase {
    const char* what;
    enum Kind { Static, StaticTrigger, Kinematic, Simulated, Mover, UnderMover } other;
    bool triggerHasBody;  // the trigger itself on a kinematic body
    int enters;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.what; }

class FirstStepOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(FirstStepOverlap, ReportsOnlyWithASideThatMoves) {
    const OverlapCase& c = GetParam();
    PhysicsFixture f;
    GameObject* hint = c.triggerHasBody ? f.CarriedBox("hint", {0, 0.5f, 0}, {2, 1, 2}, "Hint", true)
                                        : f.Box("hint", {0, 0.5f, 0}, {2, 1, 2}, "Hint", true);
    auto* count = hint->AddComponent<TriggerCounter>();
    switch (c.other) {
        case OverlapCase::Static:
            f.Floor();
            break;
        case OverlapCase::StaticTrigger:
            f.Box("diamond", {0.9f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, "Diamond", true);
            break;
        case OverlapCase::Kinematic:
            f.CarriedBox("cart", {0.9f, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
            break;
        case OverlapCase::Simulated: {
            GameObject* ball = f.Box("ball", {0.9f, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
            ball->AddComponent<Rigidbody>()->useGravity = false;
            break;
        }
        case OverlapCase::Mover:
            f.Mover({0.9f, 0, 0});
            break;
        case OverlapCase::UnderMover: {
            // The mover stands off to the side; only its child reaches the hint.
            CharacterController* cc = f.Mover({6, 0, 0});
            GameObject* body = f.world.CreateObject("body", cc->transform());
            body->transform()->localPosition = {-5.1f, 0.5f, 0};
            body->AddComponent<SphereCollider>(0.3f)->isTrigger = true;
            break;
        }
    }
    f.Steps(3);
    EXPECT_EQ(count->enters, c.enters) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Triggers, FirstStepOverlap,
                         ::testing::Values(OverlapCase{"on the floor", OverlapCase::Static, false, 0},
                                           OverlapCase{"against a diamond", OverlapCase::StaticTrigger, false, 0},
                                           OverlapCase{"a kinematic box", OverlapCase::Kinematic, false, 1},
                                           OverlapCase{"a simulated box", OverlapCase::Simulated, false, 1},
                                           OverlapCase{"a mover", OverlapCase::Mover, false, 1},
                                           OverlapCase{"a collider under a mover", OverlapCase::UnderMover, false, 1},
                                           OverlapCase{"a kinematic hint on the floor", OverlapCase::Static, true, 1}));

TEST(Triggers, AStaticBoxMovedByGameCodeNeverReports) {
    PhysicsFixture f;
    GameObject* hint = f.Box("hint", {0, 0, 0}, {1, 1, 1}, "Hint", true);
    auto* count = hint->AddComponent<TriggerCounter>();
    GameObject* crate = f.Box("crate", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    f.Steps(1);
    crate->transform()->localPosition = Vector3::zero();
    f.Steps(2);
    EXPECT_EQ(count->enters, 0);
    // Given a kinematic body it is a mover of its own: the overlap begins now.
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    f.Steps(1);
    EXPECT_EQ(count->enters, 1);
}

TEST(Triggers, PairsAtRestKeepTheirStateWhileOthersMove) {
    // A kinematic box parked in a trigger, and another that passes through
    // (out, resting outside, back in): the parked pair neither repeats nor
    // ends while the other one moves, and the passer's pair ends in the step
    // it leaves, though it then rests.
    PhysicsFixture f;
    GameObject* zone = f.Box("zone", {0, 0, 0}, {4, 1, 1}, "Zone", true);
    auto* count = zone->AddComponent<TriggerCounter>();
    f.CarriedBox("parked", {-1.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* passer = f.CarriedBox("passer", {0, 0, -3}, {0.5f, 0.5f, 0.5f});
    f.Steps(2);
    EXPECT_EQ(count->enters, 1);
    for (float z : {-2.0f, -0.5f, 0.0f, 0.5f, 3.0f, 3.0f, -0.2f}) {
        passer->transform()->localPosition = {1.5f, 0, z};
        f.Steps(1);
    }
    EXPECT_EQ(count->enters, 3);  // the parked box once, the passer twice
}

}  // namespace
