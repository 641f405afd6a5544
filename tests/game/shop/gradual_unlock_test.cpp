// Gradual unlocks: the entry a level chooses, the steps completed levels
// add over a window, the fill of the picture and the panel at 100 %.
#include "game/shop/gradual_unlock_system.h"
#include "game/shop/unlocked_item_panel.h"
#include "platform/ui/ui_image.h"
#include "tests/game/persistence/save_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Plays level numbers through the unlock system and checks the entry it picks, the count and
// percentage it reaches, how often it saves and what the scene shows. CheckLevel takes the level
// and the scene's displays and picks the entry, then EndLevel makes the step. The data changes at
// once, while the picture's fill and the panel follow over time, so tests of those must let frames
// pass. Saving is replaced by a counter, so no unlock file is written through that callback.
struct GradualUnlockTest : GameTest {
    GradualUnlockSystem* unlocks = nullptr;
    UnlockDisplays displays;
    int saves = 0;

    GradualUnlockTest() {
        unlocks = world.CreateObject("DataManager")->AddComponent<GradualUnlockSystem>();
        unlocks->saveUnlockFile = [this] { ++saves; };
        displays.unlockedImage = world.CreateObject("UnlockedImage")->AddComponent<engine::UIImage>();
        engine::GameObject* silhouette = world.CreateObject("UnlockedImageSilhouette");
        // The silhouette starts hidden so that a test can see whether CheckLevel touched the
        // scene's pictures.
        silhouette->SetActive(false);
        displays.unlockedImageSilhouette = silhouette->AddComponent<engine::UIImage>();
        engine::GameObject* panel = world.CreateObject("UnlockPanel");
        displays.unlockedItemPanel = panel->AddComponent<UnlockedItemPanel>();
        displays.unlockedItemPanel->unlockedImage = world.CreateObject("UnlockPicture")->AddComponent<engine::UIImage>();
        engine::GameObject* missOut = world.CreateObject("MissOutButton");
        missOut->SetActive(false);
        displays.unlockedItemPanel->missOutButton = missOut;
        panel->SetActive(false);
        Frames(1);
    }
    // One level number played to its completion.
    void Complete(int levelIndex) {
        // The order matters: EndLevel works on the entry that CheckLevel has just chosen for this
        // level.
        unlocks->CheckLevel(levelIndex, displays);
        unlocks->EndLevel();
    }
    bool PanelShown() const { return displays.unlockedItemPanel->gameObject()->activeSelf(); }
};

TEST_F(GradualUnlockTest, AWindowOfThreeLevelsUnlocksOnItsLastLevel) {
    unlocks->unlockedSystemData.unlockedItems = {Unlock("Tiara", 3, 5)};
    UnlockedItem& tiara = unlocks->unlockedSystemData.unlockedItems[0];
    struct Step {
        int level;
        float percentage;
        bool unlocked;
    };
    // Both ends of the window count, so levels 3 to 5 are three steps of 100 / 3 each: 33.3, 66.7,
    // then 100.
    for (Step s : {Step{3, 100.0f / 3, false}, Step{4, 200.0f / 3, false}, Step{5, 100, true}}) {
        Complete(s.level);
        EXPECT_NEAR(tiara.percentage, s.percentage, 1e-3) << s.level;
        EXPECT_EQ(tiara.unlocked, s.unlocked) << s.level;
        EXPECT_EQ(unlocks->prevItem, "Tiara");
    }
    // The loop allowed an error of 1e-3, but thirds in float can miss 100 slightly and the
    // finished entry must hold it exactly.
    EXPECT_EQ(tiara.percentage, 100.0f) << "exactly full";
    EXPECT_EQ(saves, 3) << "the unlock file after every step";
    // Level 5 lies inside the window, so only the unlocked state can rule the entry out here.
    EXPECT_EQ(unlocks->EntryFor(5), nullptr) << "an unlocked entry is never chosen again";
    EXPECT_EQ(unlocks->EntryFor(6), nullptr) << "nor outside its window";
}

// A stored count can already stand at or past the steps needed (a build
// with a shorter window, levels skipped by video): the next step unlocks.
TEST_F(GradualUnlockTest, ACountAtOrPastTheStepsNeededUnlocks) {
    struct Case {
        float storedCount;
    };
    // The window needs 3 steps. One more step makes 4 of 3 or 7 of 3, which would be 133 or 233
    // percent without a cap.
    for (Case c : {Case{3}, Case{6}}) {
        unlocks->unlockedSystemData.unlockedItems = {Unlock("Tiara", 3, 5)};
        // Assigning the list replaces its elements, so the reference is taken anew in every round.
        UnlockedItem& tiara = unlocks->unlockedSystemData.unlockedItems[0];
        tiara.currentIterationCount = c.storedCount;
        // Level 4 is in the middle of the window, so it is the count that unlocks the entry, not
        // reaching the last level.
        Complete(4);
        EXPECT_TRUE(tiara.unlocked) << c.storedCount;
        EXPECT_EQ(tiara.percentage, 100.0f) << "never past full";
    }
    unlocks->unlockedSystemData.unlockedItems = {Unlock("Gloves", 7, 7)};
    Complete(7);
    EXPECT_TRUE(unlocks->unlockedSystemData.unlockedItems[0].unlocked) << "a one-level window at once";
}

TEST_F(GradualUnlockTest, TheFirstOpenEntryOfOverlappingWindowsTakesEveryStep) {
    // Both windows hold levels 2 and 3. Tiara comes first and takes both, filling its 2 steps, so
    // Gloves gets its first step only at level 4.
    unlocks->unlockedSystemData.unlockedItems = {Unlock("Tiara", 2, 3), Unlock("Gloves", 2, 6)};
    auto& items = unlocks->unlockedSystemData.unlockedItems;
    Complete(2);
    Complete(3);
    EXPECT_TRUE(items[0].unlocked);
    EXPECT_EQ(items[1].currentIterationCount, 0);
    Complete(4);
    EXPECT_EQ(items[1].currentIterationCount, 1);
    EXPECT_EQ(unlocks->prevItem, "Gloves");
}

TEST_F(GradualUnlockTest, ALevelNoWindowHoldsChangesAndSavesNothing) {
    unlocks->unlockedSystemData.unlockedItems = {Unlock("Tiara", 3, 5)};
    // A name that belongs to no entry shows whether the field is left alone or cleared.
    unlocks->prevItem = "Earlier";
    Complete(2);
    // A fill or panel started by mistake would need time to show, so a second's worth of frames
    // goes by first.
    Frames(60);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(unlocks->prevItem, "Earlier") << "kept from the last chosen entry";
    EXPECT_FALSE(displays.unlockedImageSilhouette->gameObject()->activeSelf()) << "the scene's pictures as they were";
}

TEST_F(GradualUnlockTest, ThePictureFillsToTheProgressThenThePanelComes) {
    unlocks->unlockedSystemData.unlockedItems = {Unlock("Tiara", 3, 4)};
    // Count and percentage are set together to stay consistent: 1 of the 2 steps is 50 percent,
    // which the picture shows as 0.5.
    unlocks->unlockedSystemData.unlockedItems[0].currentIterationCount = 1;
    unlocks->unlockedSystemData.unlockedItems[0].percentage = 50;
    unlocks->CheckLevel(4, displays);
    EXPECT_TRUE(displays.unlockedImageSilhouette->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(displays.unlockedImage->fillAmount(), 0.5f) << "the progress so far";
    unlocks->EndLevel();
    Seconds(0.2);
    EXPECT_FLOAT_EQ(displays.unlockedImage->fillAmount(), 0.5f) << "a quarter second before it moves";
    float last = 0.5f;
    int frames = 0;
    // At least 20 frames run whatever `fill` says, so the loop cannot end during the wait before
    // the picture moves. The limit of 600 stops a fill that never finishes.
    while (unlocks->fill || frames < 20) {
        Frames(1);
        float f = displays.unlockedImage->fillAmount();
        EXPECT_GE(f, last) << "it only grows";
        last = f;
        ASSERT_LT(++frames, 600) << "the fill never ends";
    }
    EXPECT_EQ(displays.unlockedImage->fillAmount(), 1.0f) << "it jumps to the target once close";
    EXPECT_FALSE(PanelShown());
    // Slightly more than the half second, to allow for whole frames; the 3.05 below does the same
    // for three seconds.
    Seconds(0.55);
    EXPECT_TRUE(PanelShown()) << "half a second after the picture is full";
    EXPECT_FALSE(displays.unlockedItemPanel->missOutButton->activeSelf());
    Seconds(3.05);
    EXPECT_TRUE(displays.unlockedItemPanel->missOutButton->activeSelf()) << "three seconds after the panel";
    displays.unlockedItemPanel->ClickMissOutButton();
    EXPECT_FALSE(PanelShown());
}

TEST_F(GradualUnlockTest, AFillLeftWhenTheSceneGoesTouchesNothing) {
    unlocks->unlockedSystemData.unlockedItems = {Unlock("Tiara", 3, 3)};
    Complete(3);
    // The scene is released straight after the step, while the quarter-second wait is still
    // running, so everything the fill would do on screen lies ahead.
    unlocks->ReleaseScene();
    Seconds(3);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(unlocks->unlockedSystemData.unlockedItems[0].unlocked) << "the step stays made";
}

}  // namespace
