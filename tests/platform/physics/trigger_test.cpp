#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/sphere_collider.h"

using namespace engine;
using namespace testing_physics;

namespace {

// A static trigger at the origin and a runner box that game code slides through it.
struct TriggerScene : PhysicsFixture {
    TriggerScene() {
        pickup = Box("pickup", {0, 0, 0}, {1, 1, 1}, "Pickup", true);
        pickupCount = pickup->AddComponent<TriggerCounter>();
        runner = Box("runner", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, "Bridge", true);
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
    GameObject* runner = f.Box("runner", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, "Bridge", true);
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
    GameObject* runner = f.Box("runner", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, "Bridge", true);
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
    GameObject* waypoint = f.Box("waypoint", {10, 0, 0}, {1, 3, 3}, "Waypoint", true);
    auto* waypointCount = waypoint->AddComponent<TriggerCounter>();
    GameObject* runner = f.world.CreateObject("runner");
    GameObject* body = f.world.CreateObject("body", runner->transform());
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

}  // namespace
