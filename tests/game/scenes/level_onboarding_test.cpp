// A level file's onboarding becomes the scene's: the trigger with its
// scripted brides and jump tutorial panel, which the player's bride starts
// once, and the first level's hint, gone once the first instruction has been met.
#include "game/scenes/level_onboarding.h"

#include "game/persistence/stored_keys.h"
#include "game/runners/controller_fake.h"
#include "game/runners/controller_player.h"
#include "game/runners/shortcut_onboarding.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/text.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Each test turns a JSON fragment into a level through Load and then reads the objects
// BuildLevelScene left in scene.onboarding. The trigger is fired by calling its handler directly,
// after which simulated seconds run its script to the end. The scene's pointers are filled only by
// Load, so nothing may be read from them before it. The tutorial marker sits inside the shortcut
// object right after the brides array, so its replacement must be empty or begin with its own
// comma.
constexpr const char* kShortcut = R"("shortcutOnboarding":{"position":[0,1,6],"size":[5,2,1],
        "brides":[{"position":[-1,0,8],"rotationY":30,"speed":9,"gravity":7},{"position":[1,0,7]}]%TUTORIAL%},)";
constexpr const char* kHint = R"("copterOnboarding":{"position":[0,2,4],"text":"Grab the veil!"},)";

// The 10 is the length of the marker, percent signs included. An empty argument closes the object
// right after the brides; without the marker in the text, find would give npos and replace would
// throw.
std::string Shortcut(const std::string& tutorial) {
    std::string s = kShortcut;
    s.replace(s.find("%TUTORIAL%"), 10, tutorial);
    return s;
}

struct OnboardingLevelTest : GameTest {
    LevelScene scene;

    void Load(const std::string& extra) {
        LevelFile file = TestLevel(extra);
        // The builder holds its own copy of file, because it stays registered after this
        // function's local is gone. Capturing this lets the built scene land in the fixture, where
        // a later load overwrites it.
        world.scenes().Register(1, "Level", [this, file] { scene = BuildLevelScene(file); });
        world.scenes().LoadScene(1);
        Frames(2);
    }
    // No movement or physics decides the moment of entry, so whatever a test checks straight after
    // this call was done inside OnTriggerEnter itself.
    void PlayerEnters() {
        engine::GameObject* player = scene.runners.player->gameObject();
        scene.onboarding.shortcut->OnTriggerEnter(player->GetComponent<engine::CapsuleCollider>());
    }
    // Counts in the file's order, so 0 is the bride at x -1 and 1 the one at x 1.
    bool Running(size_t i) { return scene.onboarding.brides[i]->animator->GetBool("isRunning"); }
};

TEST_F(OnboardingLevelTest, TheFilesShortcutBecomesATriggerWithItsScriptedBridesAndPanel) {
    Load(Shortcut(R"(,"jumpTutorial":"Jump the water!")"));
    const LevelOnboardingObjects& o = scene.onboarding;
    ASSERT_NE(o.shortcut, nullptr);
    ASSERT_EQ(o.brides.size(), 2u);
    EXPECT_EQ(o.shortcut->fakeBrides, o.brides);
    ASSERT_NE(o.shortcut->brideGRP, nullptr);
    EXPECT_EQ(o.shortcut->brideGRP->gameObject()->name, onboarding_names::kFakeBrides);
    // Both brides hang below the group, so switching the group off at the end takes them with it.
    EXPECT_EQ(o.brides[0]->transform()->parent(), o.shortcut->brideGRP->transform());
    // The file's values, and the scripted brides' own defaults where it gives none.
    EXPECT_FLOAT_EQ(o.brides[0]->speed, 9);
    // The file's "gravity" lands in defaultGravity. The second bride gives neither speed nor
    // gravity, so both of hers stay at 8.
    EXPECT_FLOAT_EQ(o.brides[0]->defaultGravity, 7);
    EXPECT_NEAR(o.brides[0]->transform()->eulerAngles().y, 30, 0.01f);
    EXPECT_FLOAT_EQ(o.brides[1]->speed, 8);
    EXPECT_FLOAT_EQ(o.brides[1]->defaultGravity, 8);
    // They count as nobody in the race: no tag the pickups, obstacles and finish answer to.
    for (ControllerFake* b : o.brides) {
        EXPECT_NE(b->gameObject()->tag, "Bridge");
        EXPECT_FALSE(b->GetComponent<engine::CharacterController>()->enabled());
    }
    ASSERT_NE(o.jumpTutorial, nullptr);
    EXPECT_EQ(o.shortcut->jumpTutorial, o.jumpTutorial);
    EXPECT_FALSE(o.jumpTutorial->activeSelf());
    EXPECT_EQ(o.jumpTutorial->transform()->Find("JumpTutorialText")->gameObject()->GetComponent<engine::Text>()->text,
              "Jump the water!");

    // Standing still until the player's bride reaches the trigger.
    engine::Vector3 before = o.brides[0]->transform()->position();
    Seconds(1);
    EXPECT_FALSE(Running(0) || Running(1));
    // Exact equality: a whole second with gravity 7 set must not move her, not even downwards.
    EXPECT_EQ(o.brides[0]->transform()->position(), before);

    PlayerEnters();
    EXPECT_TRUE(o.jumpTutorial->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), Shortcut_Onboarding::kFrozenScale);
    EXPECT_TRUE(Running(0) && Running(1));
    Seconds(2.1);
    EXPECT_FALSE(o.jumpTutorial->activeSelf());
    // Counted from the entry, the panel is gone by 2.1 seconds and the group by 2.1 + 2.7 = 4.8.
    Seconds(2.7);
    EXPECT_FALSE(o.shortcut->brideGRP->gameObject()->activeSelf());
    // It never starts again.
    PlayerEnters();
    // A second start would show here at once, since the first entry froze the time scale and
    // opened the panel within the call.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), Shortcut_Onboarding::kResumeScale);
    EXPECT_FALSE(o.jumpTutorial->activeSelf());
}

TEST_F(OnboardingLevelTest, WithoutATutorialTextTheLevelHasThePlainVariant) {
    Load(Shortcut(""));
    ASSERT_NE(scene.onboarding.shortcut, nullptr);
    EXPECT_EQ(scene.onboarding.jumpTutorial, nullptr);
    EXPECT_EQ(scene.onboarding.shortcut->jumpTutorial, nullptr);
    // Looks in the world too: a null pointer alone would not rule out a panel that was built but
    // not linked.
    EXPECT_EQ(world.Find(onboarding_names::kJumpTutorial), nullptr);
    PlayerEnters();
    // The plain variant leaves time at full speed from the moment she enters.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Seconds(5.2);
    EXPECT_FALSE(scene.onboarding.shortcut->gameObject()->activeSelf());
}

TEST_F(OnboardingLevelTest, ALevelWithoutOnboardingHasNoneOfItsObjects) {
    Load("");
    EXPECT_EQ(scene.onboarding.shortcut, nullptr);
    EXPECT_TRUE(scene.onboarding.brides.empty());
    for (const char* name : {onboarding_names::kShortcut, onboarding_names::kFakeBrides, onboarding_names::kCopter})
        EXPECT_EQ(world.Find(name), nullptr) << name;
}

// Shown on a fresh install; gone from a level loaded after the first instruction has been met.
TEST_F(OnboardingLevelTest, TheHintShowsUntilTheFirstInstructionHasBeenMet) {
    struct Case {
        bool met;
        bool shown;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        // Each pass starts from an empty store, so the first row finds no instruction key and the
        // second only the one it writes before loading.
        engine::StoredSettings::Shared().DeleteAll();
        if (c.met) engine::StoredSettings::Shared().SetString(StoredKeys::InstructionKey(1), "0");
        Load(kHint);
        // The hint object is built in both cases; only its active state tells them apart.
        ASSERT_NE(scene.onboarding.copter, nullptr);
        EXPECT_EQ(scene.onboarding.copter->gameObject()->activeSelf(), c.shown) << c.met;
        EXPECT_EQ(scene.onboarding.copter->gameObject()->name, onboarding_names::kCopter);
    }
}

}  // namespace
