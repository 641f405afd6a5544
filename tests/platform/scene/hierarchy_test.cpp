/*
 * Checks how a World ties objects together: poses worked out through parents, activity inherited
 * from them, components that come and go, and prefab copies. Each test changes a small tree in a
 * fresh Fixture and mostly reads the result at once, stepping frames only where a removal must
 * finish. Callbacks are read back from the Journal a Recorder writes.
 */
#include <gtest/gtest.h>

#include "platform/scene/prefab.h"
#include "recorder.h"

using namespace engine;
using namespace testing_scene;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseGoesThroughTheParentChain) {
    Fixture f;
    GameObject* p = f.world.CreateObject("p");
    GameObject* c = f.world.CreateObject("c", p->transform());
    p->transform()->localPosition = {10, 0, 0};
    p->transform()->localRotation = Quaternion::Euler(0, 90, 0);
    p->transform()->localScale = {2, 2, 2};
    c->transform()->localPosition = {0, 0, 1};
    // Scale, then turn, then shift: (0,0,1) doubles to (0,0,2), the 90 degree yaw carries it to
    // (2,0,0), and the parent's 10 makes 12.
    ExpectNear(c->transform()->position(), {12, 0, 0});
    ExpectNear(c->transform()->forward(), Vector3::right());
    c->transform()->SetPosition({10, 5, 0});
    // The way back divides by the parent's scale: 5 up is untouched by the yaw and becomes 2.5.
    ExpectNear(c->transform()->localPosition, {0, 2.5f, 0});
    ExpectNear(p->transform()->InverseTransformPoint(p->transform()->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(Transform, SetParentKeepsOrDropsTheWorldPose) {
    Fixture f;
    GameObject* p = f.world.CreateObject("p");
    p->transform()->localPosition = {5, 0, 0};
    p->transform()->localRotation = Quaternion::Euler(0, 45, 0);
    GameObject* a = f.world.CreateObject("a");
    a->transform()->localPosition = {1, 1, 1};
    GameObject* b = f.world.CreateObject("b");
    b->transform()->localPosition = {1, 1, 1};
    a->transform()->SetParent(p->transform(), true);
    b->transform()->SetParent(p->transform(), false);
    // Keeping the world pose rewrites a's local values; dropping it leaves b's local (1,1,1) alone
    // and moves b in the world.
    ExpectNear(a->transform()->position(), {1, 1, 1});
    ExpectNear(b->transform()->localPosition, {1, 1, 1});
    EXPECT_EQ(p->transform()->Find("a"), a->transform());
    // No cycles.
    p->transform()->SetParent(a->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST(Activation, ReparentingUnderAHiddenParentDisables) {
    Fixture f;
    Journal j;
    GameObject* hidden = f.world.CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* o = f.world.CreateObject("o");
    o->AddComponent<Recorder>(&j, "o");
    // Drops the Awake and OnEnable that came with adding, so only the reparenting is left to read.
    j.clear();
    o->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(j, (Journal{"o.OnDisable"}));
}

TEST(Components, AddedAndRemovedAtRunTime) {
    Fixture f;
    Journal j;
    GameObject* o = f.world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&j, "r");
    EXPECT_EQ(o->GetComponent<Recorder>(), r);
    f.Frames(1);
    f.world.Destroy(r);
    // Lookups miss a destroyed component at once; the next frame finishes its removal.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    f.Frames(1);
    EXPECT_EQ(j.back(), "r.OnDestroy");
    EXPECT_TRUE(o->components().empty());
    EXPECT_FALSE(o->destroyed());
}

}  // namespace

namespace {

class Pose : public engine::Behaviour {
public:
    int value = 0;
    int seenInAwake = -1;
    engine::Vector3 awakePosition;
    void Awake() override {
        seenInAwake = value;
        awakePosition = transform()->position();
    }
};

TEST(Prefab, CopiesAreCreatedAfterTheTemplateSetsFieldsAndPose) {
    testing_scene::Fixture f;
    engine::Prefab diamond("Diamond", [&](engine::Transform* parent) {
        engine::GameObject* o = f.world.CreateObject("Diamond", parent);
        // The value is set after AddComponent, so Awake can see 5 rather than 0 only if the copy
        // is held back until the template is done.
        o->AddComponent<Pose>()->value = 5;
        return o;
    });
    engine::GameObject* copy = diamond.Instantiate({1, 2, 3}, engine::Quaternion::identity());
    auto* p = copy->GetComponent<Pose>();
    EXPECT_EQ(p->seenInAwake, 5);
    EXPECT_NEAR(p->awakePosition.y, 2.0f, 1e-6f);
    EXPECT_EQ(engine::Prefab().Instantiate(), nullptr);
}

}  // namespace
