// The one-time instructions: the first one stops the game until OK, the
// others are only noted, and met ones stay hidden.
#include "game/common/ui_controller.h"
#include "game/scenes/level_scene.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Each test calls CheckInstruction, directly or through a level event, and reads the effect from
// three places: the panel objects, the time scale and the stored "id" keys. A stored value of "0"
// marks an instruction as met.
struct InstructionTest : GameTest {
    LevelScene scene;
    UIController* ui() { return scene.screen.uiController; }

    // The scene pointers are filled only when the load runs the builder, so nothing may read them
    // before the frames here have passed. The builder keeps its own copy of the file because it
    // can run after this function has returned.
    void Enter() {
        LevelFile file = TestLevel();
        world.scenes().Register(1, "Level", [this, file] { scene = BuildLevelScene(file); });
        world.scenes().LoadScene(1);
        Frames(2);
    }
    // Ids count from 1 and the list from 0: id 3 reads element 2. Id 0 would turn into a huge
    // index, so pass only ids that have a text.
    bool TextShown(int id) { return ui()->instructionText[static_cast<size_t>(id - 1)]->activeSelf(); }
};

TEST_F(InstructionTest, TheFirstInstructionStopsTheGameUntilOK) {
    Enter();
    ui()->CheckInstruction(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui()->instruction->activeInHierarchy());
    EXPECT_TRUE(TextShown(1));
    // The key is written while the panel is still open, so closing it is not what marks the
    // instruction as met.
    EXPECT_EQ(engine::StoredSettings::Shared().GetString("id1"), "0");
    Seconds(0.9);
    EXPECT_FALSE(ui()->okButton->activeInHierarchy()) << "real time runs while the game stands still";
    Seconds(0.15);
    EXPECT_TRUE(ui()->okButton->activeInHierarchy());
    ui()->CloseInstruction();
    EXPECT_FALSE(ui()->instruction->activeInHierarchy());
    EXPECT_FALSE(TextShown(1));
    // Closing sets 1.15, not the 1.0 of a scene that was never stopped.
    EXPECT_EQ(engine::Time::timeScale(), 1.15f);

    // Met again: its text is only hidden; the game goes on.
    ui()->CheckInstruction(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.15f);
    EXPECT_FALSE(ui()->instruction->activeInHierarchy());
}

TEST_F(InstructionTest, TheThirdInstructionIsOnlyNoted) {
    Enter();
    ui()->CheckInstruction(3);
    EXPECT_EQ(engine::StoredSettings::Shared().GetString("id3"), "0");
    EXPECT_FALSE(engine::StoredSettings::Shared().HasKey("id1"));
    EXPECT_FALSE(ui()->instruction->activeInHierarchy());
    EXPECT_FALSE(TextShown(3));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(InstructionTest, IdsWithoutATextAreIgnored) {
    Enter();
    for (int id : {0, -1, 4, 1000}) {
        ui()->CheckInstruction(id);
        EXPECT_FALSE(engine::StoredSettings::Shared().HasKey("id" + std::to_string(id))) << id;
        EXPECT_EQ(ui()->id, 0) << id;
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(InstructionTest, MetInstructionsStartHidden) {
    for (int id : {2, 3, 7}) engine::StoredSettings::Shared().SetString("id" + std::to_string(id), "0");
    LevelFile file = TestLevel();
    world.scenes().Register(1, "Level", [this, file] {
        scene = BuildLevelScene(file);
        // Turning all texts on during the build makes sure that a hidden text below was hidden
        // afterwards, by the stored keys.
        for (engine::GameObject* t : scene.screen.uiController->instructionText) t->SetActive(true);
    });
    world.scenes().LoadScene(1);
    Frames(2);
    EXPECT_TRUE(TextShown(1));
    EXPECT_FALSE(TextShown(2));
    EXPECT_FALSE(TextShown(3));
}

// The scripted start event of a level file shows the first instruction,
// and the pending events wait while it is on screen.
TEST_F(InstructionTest, AScriptedInstructionHoldsThePendingEvents) {
    LevelFile file = TestLevel(R"("events":{"levelStart":[
        {"target":"UIController","operation":"UIController.CheckInstruction","argument":1,"delay":0.5},
        {"target":"Countdown","operation":"GameObject.SetActive","argument":true,"delay":1.0}]},)");
    world.scenes().Register(1, "Level", [this, file] { scene = BuildLevelScene(file); });
    world.scenes().LoadScene(1);
    Frames(1);
    Seconds(0.6);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The stop comes at 0.5 s, with 0.5 s of the second delay left. Three seconds of waiting must
    // not use it up; after closing, 0.5 s at 1.15 gives 0.575 s of game time, which is enough.
    Seconds(3);
    EXPECT_FALSE(world.Find("Countdown"));
    ui()->CloseInstruction();
    Seconds(0.5);
    EXPECT_TRUE(world.Find("Countdown"));
}

}  // namespace
