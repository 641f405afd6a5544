#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "rig_fixture.h"

using namespace engine;
using namespace testing_anim;

namespace {

// A clip that turns the animator's own object to `degrees` about y and holds.
ClipPtr Turn(const char* name, float degrees, float length = 0.5f, bool loop = false) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    c->sample = [degrees](float, PoseWriter& p) { p.RotateEuler("", 0, degrees, 0); };
    return c;
}

float Yaw(const Transform* t) { return t->localRotation.eulerAngles().y; }

// Two states: "A" (rest) and "B" (turned 90°); the trigger "Go" leads from A
// to B, and B hands back to A when its 0.5 s clip ends.
std::shared_ptr<AnimatorController> TwoStates() {
    auto c = std::make_shared<AnimatorController>("TwoStates");
    c->AddParameter("Go", AnimatorParameterType::Trigger);
    int a = c->AddState("A", Turn("A", 0));
    int b = c->AddState("B", Turn("B", 90));
    c->AddTransition(a, b, {If("Go")}).duration = 0;
    c->AddExitTransition(b, a).duration = 0;
    return c;
}

int CountLines(const std::string& needle) {
    int n = 0;
    for (auto& l : Debug::Lines())
        if (l.find(needle) != std::string::npos) ++n;
    return n;
}

TEST(AnimatorTrigger, FiresOneTransitionAndIsConsumed) {
    RigFixture f;
    auto* o = f.world.CreateObject("thing");
    auto* anim = o->AddComponent<Animator>(TwoStates());
    f.Frames(1);
    EXPECT_EQ(anim->currentStateName(), "A");

    anim->SetTrigger("Go");
    f.Frames(1);
    EXPECT_EQ(anim->currentStateName(), "B");
    EXPECT_NEAR(Yaw(o->transform()), 90, 0.01);
    EXPECT_FALSE(anim->GetBool("Go")) << "the transition that fired takes the trigger";

    // B plays out and returns to A, and nothing sends it to B again.
    int entriesIntoB = 0;
    std::string last = anim->currentStateName();
    for (int i = 0; i < 120; ++i) {
        f.Frames(1);
        if (anim->currentStateName() == "B" && last != "B") ++entriesIntoB;
        last = anim->currentStateName();
    }
    EXPECT_EQ(last, "A");
    EXPECT_EQ(entriesIntoB, 0);
}

TEST(AnimatorTrigger, WaitsUntilATransitionCanTakeIt) {
    RigFixture f;
    auto* anim = f.world.CreateObject("thing")->AddComponent<Animator>(TwoStates());
    anim->SetTrigger("Go");
    f.Frames(1);
    ASSERT_EQ(anim->currentStateName(), "B");
    // Fired while B plays: no transition out of B reads it, so it waits...
    anim->SetTrigger("Go");
    f.Frames(10);
    EXPECT_EQ(anim->currentStateName(), "B");
    EXPECT_TRUE(anim->GetBool("Go"));
    // ...and once back in A it fires exactly once more.
    int entries = 0;
    std::string last = "B";
    for (int i = 0; i < 200; ++i) {
        f.Frames(1);
        if (anim->currentStateName() == "B" && last != "B") ++entries;
        last = anim->currentStateName();
    }
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(anim->GetBool("Go"));

    // ResetTrigger withdraws a pending one.
    anim->SetTrigger("Go");
    anim->ResetTrigger("Go");
    f.Frames(5);
    EXPECT_EQ(anim->currentStateName(), "A");
}

TEST(AnimatorParameters, UnknownNamesAreIgnoredAndLoggedOncePerName) {
    RigFixture f;
    Debug::Clear();
    auto* anim = f.world.CreateObject("thing")->AddComponent<Animator>(TwoStates());
    for (int i = 0; i < 3; ++i) {
        anim->SetBool("isDancing", true);
        anim->SetTrigger("isDancing");
        anim->SetInteger("notThere", 3);
        f.Frames(1);
    }
    EXPECT_FALSE(anim->GetBool("isDancing"));
    EXPECT_EQ(anim->GetInteger("notThere"), 0);
    EXPECT_EQ(anim->currentStateName(), "A");
    EXPECT_EQ(CountLines("\"isDancing\""), 1);
    EXPECT_EQ(CountLines("\"notThere\""), 1);
    // Known names are not logged.
    anim->SetTrigger("Go");
    EXPECT_EQ(CountLines("\"Go\""), 0);
}

TEST(AnimatorCrossFade, BlendsSmoothlyFromOneStateToTheNext) {
    RigFixture f;
    auto c = std::make_shared<AnimatorController>("Fade");
    c->AddParameter("on", AnimatorParameterType::Bool);
    int a = c->AddState("A", Turn("A", 0, 1, true));
    int b = c->AddState("B", Turn("B", 80, 1, true));
    c->AddTransition(a, b, {If("on")}).duration = 0.5f;
    auto* o = f.world.CreateObject("thing");
    auto* anim = o->AddComponent<Animator>(c);
    f.Frames(1);
    anim->SetBool("on", true);
    float previous = 0, biggestStep = 0;
    bool sawMiddle = false;
    for (int i = 0; i < 40; ++i) {
        f.Frames(1);
        float y = Yaw(o->transform());
        EXPECT_GE(y + 1e-3f, previous) << "frame " << i;
        biggestStep = std::max(biggestStep, y - previous);
        if (y > 30 && y < 50) sawMiddle = true;
        previous = y;
    }
    EXPECT_TRUE(sawMiddle);
    EXPECT_NEAR(previous, 80, 0.01);
    EXPECT_LT(biggestStep, 10.0f) << "no jump within the half-second fade";
    EXPECT_FALSE(anim->IsInTransition());
}

}  // namespace
