// The shortcut demonstration: who starts it, how long each variant lasts in
// real and scaled time, and the onboarding object that goes once the first
// instruction has been met.
#include "game/persistence/stored_keys.h"
#include "game/runners/controller_fake.h"
#include "game/runners/shortcut_onboarding.h"
#include "platform/core/time.h"
#include "platform/storage/stored_settings.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

// Holds what Build creates. The panel stays null in the plain variant, so only tests that call
// Build(true) may use it.
struct OnboardingTest : RaceTest {
    GameObject* group = nullptr;
    GameObject* panel = nullptr;
    Shortcut_Onboarding* onboarding = nullptr;

    // The trigger, a group of two scripted brides and, for the tutorial variant, its panel.
    void Build(bool tutorial) {
        Floor(-5, 200);
        world.BeginBuild();
        group = world.CreateObject("BrideGRP");
        auto* groupAnimator = group->AddComponent<Animator>(AnimatorControllers::Bride());
        std::vector<ControllerFake*> fakes;
        // Three brides stand at x = -2, 0 and 2, one more than the demonstration uses, so a test
        // can show that the third is left alone.
        for (int i = 0; i < 3; ++i) {
            GameObject* o = world.CreateObject("ScriptedBride" + std::to_string(i + 1), group->transform());
            o->tag = "Bridge";
            o->transform()->localPosition = {2.0f * i - 2, 0.05f, 10};
            auto* cc = o->AddComponent<CharacterController>();
            cc->radius = 0.3f;
            cc->height = 1.7f;
            cc->center = {0, 0.87f, 0};
            auto* fake = o->AddComponent<ControllerFake>();
            fake->animator = o->AddComponent<Animator>(AnimatorControllers::Bride());
            fake->speed = 6;
            fake->defaultGravity = 20;
            fakes.push_back(fake);
        }
        // The panel is the only difference between the two builds. Without it jumpTutorial stays
        // null, and that alone gives the plain variant its different course.
        if (tutorial) {
            panel = world.CreateObject("JumpTutorial");
            panel->SetActive(false);
        }
        GameObject* trigger = world.CreateObject("Shortcut_Onboarding");
        trigger->transform()->localPosition = {0, 1, 5};
        trigger->AddComponent<BoxCollider>(Vector3{6, 3, 1})->isTrigger = true;
        onboarding = trigger->AddComponent<Shortcut_Onboarding>();
        onboarding->brideGRP = groupAnimator;
        onboarding->fakeBrides = fakes;
        onboarding->jumpTutorial = panel;
        world.EndBuild();
    }
    ControllerFake* Fake(int i) { return onboarding->fakeBrides[static_cast<size_t>(i)]; }
    bool Running(int i) { return Fake(i)->animator->GetBool("isRunning"); }
    // Calls the handler directly with the runner's capsule, so a contact happens at an exact
    // moment and nobody has to run into the trigger at z = 5.
    void Enter(GameObject* runner) { onboarding->OnTriggerEnter(runner->GetComponent<CapsuleCollider>()); }
};

// The checks sit just before and just after each change, counted in real seconds from the contact.
// The panel is due at 2.0 and is looked at after 1.9 and 2.1.
TEST_F(OnboardingTest, TheTutorialHoldsTwoRealSecondsAtAlmostNoSpeedThenThreeScaledOnes) {
    Build(true);
    ControllerPlayer* player = MakePlayer({0, 0.05f, 0});
    Enter(player->gameObject());
    EXPECT_TRUE(onboarding->active);
    EXPECT_TRUE(onboarding->activeBride);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), Shortcut_Onboarding::kFrozenScale);
    EXPECT_TRUE(Running(0) && Running(1));
    EXPECT_TRUE(Fake(0)->rotateRun && Fake(1)->rotateRun);
    EXPECT_FALSE(Running(2) || Fake(2)->rotateRun);  // only the first two take part

    // At 0.005 the scaled clock barely moves, yet the panel goes after two real seconds.
    Seconds(1.9);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), Shortcut_Onboarding::kResumeScale);
    EXPECT_TRUE(group->activeSelf());

    // Three scaled seconds at 1.15: about 2.6 real ones.
    Seconds(2.5);
    // The panel went at about 2.0 and 3 / 1.15 is about 2.61, so the group is due at about 4.61.
    // This check falls at 4.6 and the one after it at 4.8; a change to either scale or duration
    // moves both.
    EXPECT_TRUE(group->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(group->activeSelf());
    EXPECT_TRUE(onboarding->gameObject()->activeSelf());  // the tutorial variant keeps its trigger
    // The end of the demonstration does not bring the scale back to 1; the race goes on at the
    // resume scale.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), Shortcut_Onboarding::kResumeScale);
}

// The time scale stays at 1 here, so five scaled seconds are also five real ones, and the checks
// at 4.9 and 5.1 enclose the end. The brides run without rotateRun, and the trigger object goes
// together with the group.
TEST_F(OnboardingTest, ThePlainVariantRunsFiveScaledSecondsAndTakesItselfAway) {
    Build(false);
    ControllerPlayer* player = MakePlayer({0, 0.05f, 0});
    Enter(player->gameObject());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Running(0) && Running(1));
    EXPECT_FALSE(Fake(0)->rotateRun);
    Seconds(4.9);
    EXPECT_TRUE(group->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(group->activeSelf());
    EXPECT_FALSE(onboarding->gameObject()->activeSelf());
}

TEST_F(OnboardingTest, OnlyThePlayersFirstContactStartsIt) {
    Build(true);
    // A rival has the tag "Bridge" and a CapsuleCollider, so neither of these may be enough to
    // start the demonstration.
    ControllerAI* rival = MakeRival({0, 0.05f, 0}, StraightPoints(3));
    Enter(rival->gameObject());
    EXPECT_FALSE(onboarding->active);
    EXPECT_FALSE(Running(0));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Enter(Box("Crate", {0, 0, 5}, {1, 1, 1}));  // not a bride at all
    EXPECT_FALSE(onboarding->active);

    ControllerPlayer* player = MakePlayer({0, 0.05f, 0});
    Enter(player->gameObject());
    ASSERT_TRUE(onboarding->active);
    // Longer than the whole tutorial course of about 4.61 seconds, so the second contact comes
    // after everything has ended.
    Seconds(5);
    EXPECT_FALSE(group->activeSelf());
    // A second contact never starts it again.
    Enter(player->gameObject());
    // A restart would show the panel and set the frozen scale again, so these two values reveal
    // one at once.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), Shortcut_Onboarding::kResumeScale);
}

TEST_F(OnboardingTest, TheCopterShowsUntilTheFirstInstructionIsMet) {
    // The settings are shared by the whole process. They are emptied here so that the first pass
    // sees no stored instruction, and again at the end so that later tests do not find the one
    // stored by the second pass.
    engine::StoredSettings::Shared().DeleteAll();
    for (bool met : {false, true}) {
        SCOPED_TRACE(met ? "after id1" : "fresh install");
        auto& prefs = engine::StoredSettings::Shared();
        // Stored before the object is built, so the value is there whenever the new component
        // looks for it in its first frame.
        if (met) prefs.SetString(StoredKeys::InstructionKey(1), StoredKeys::InstructionMetValue);
        world.BeginBuild();
        GameObject* copter = world.CreateObject("Copter_Onboarding");
        copter->AddComponent<Copter_Onboarding>();
        world.EndBuild();
        Frames(1);
        EXPECT_EQ(copter->activeSelf(), !met);
    }
    engine::StoredSettings::Shared().DeleteAll();
}

}  // namespace
}  // namespace game::testing
