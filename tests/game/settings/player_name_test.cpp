// The player's name from the field to the flag, the standings and the store,
// and the rivals' flags; hostile names stay plain text that fits its label.
#include "game/settings/player_name.h"

#include "game/art/ui/flags.h"
#include "game/flow/level_controller.h"
#include "game/flow/standings.h"
#include "game/persistence/stored_keys.h"
#include "game/art/models/bride.h"
#include "game/runners/controller_ai.h"
#include "game/runners/controller_player.h"
#include "game/scenes/name_flags.h"
#include "game/scenes/scene_parts.h"
#include "platform/anim/animator.h"
#include "platform/render/scene_renderer.h"
#include "game/settings/flag_name_generate.h"
#include "platform/sdk/random_names.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;
using LC = LevelController;

namespace {

// Drives a name through the input field of a built level and compares the places it ends up: the
// static playerName, the runner, the flag label, the standings and the store. Enter sets the
// LevelController statics and loads the level, and Confirm puts text in the field and applies it.
// The rivals' tests check the state before ActivateAllController and again after it, since that
// call brings their flags out. ShownName is tested alone at the end, without a world. The fragment
// here gives three rivals, two agents and one mover, a number the flag test relies on.
const std::string kRivals = R"("rivals":[{"kind":"agent","posOffset":-1},{"kind":"mover","posOffset":1},
    {"kind":"agent","posOffset":0}],"waypoints":[{"id":0,"position":[0,0,6]},{"id":1,"position":[0,0,12]}],)";

struct PlayerNameTest : GameTest {
    LevelScene scene;

    // The statics outlive a single test, so each one used here is set anew, and before the load so
    // that the level is built from them. All four level numbers are 1, the same as the scene that
    // is loaded.
    void Enter(const std::string& name) {
        LC::playerName = name;
        LC::levelIndex = LC::currentLevelIndex = LC::currentLevel = LC::lastLevel = 1;
        LevelFile file = TestLevel(kRivals);
        world.scenes().Register(0, "Main", [] {});
        world.scenes().Register(1, "Level", [this, file] { scene = BuildLevelScene(file); });
        world.scenes().LoadScene(1);
        Frames(2);
    }
    // Looked up on each call and not kept, so after a reload it gives the new level's controller
    // and not the one that went with the old scene.
    LevelController* lc() { return scene.screen.levelController; }
    engine::InputField* field() { return lc()->playerNameInput; }
    // Sets the text in one go, without focus or key events; the typing limit test goes through
    // those instead.
    void Confirm(const std::string& typed) {
        field()->SetText(typed);
        lc()->ChangePlayerName();
    }
    std::string Stored() { return StoredKeys::Read(engine::StoredSettings::Shared(), StoredKeys::PlayerName); }
};

TEST_F(PlayerNameTest, ConfirmingANameShowsItEverywhereAndStoresItAsTyped) {
    const std::string longName = "Maximiliana Wilhelmina";  // 22 characters: within the typing limit
    // The name column is expected in playerName, on the runner and in the store; the flag has its
    // own column because only the label is shortened. The long name keeps its first 14 characters
    // there, "Maximiliana Wi", and gains three dots. In the broken UTF-8 row, C3 opens a two-byte
    // character but 28 is a plain "(", so only C3 becomes the replacement character and the
    // bracket stays.
    struct Case {
        const char* what;
        std::string typed, name, field, flag;
    } cases[] = {
        {"empty", "", "Player", "Player", "Player"},
        {"spaces only", "   ", "Player", "Player", "Player"},
        {"an ideographic space", "\xE3\x80\x80", "Player", "Player", "Player"},
        {"a trailing space", "Ayşe ", "Ayşe ", "Ayşe ", "Ayşe "},
        {"a leading space", " Mei", " Mei", " Mei", " Mei"},
        {"non-Latin", "Ἀφροδίτη 美玲", "Ἀφροδίτη 美玲", "Ἀφροδίτη 美玲", "Ἀφροδίτη 美玲"},
        {"a long name", longName, longName, longName, "Maximiliana Wi..."},
        // The field itself replaces broken bytes as they arrive, so the store never holds them.
        {"invalid UTF-8", "Ay\xC3\x28se", "Ay\xEF\xBF\xBD(se", "Ay\xEF\xBF\xBD(se", "Ay\xEF\xBF\xBD(se"},
        {"a format and markup", "%s%n<b>{0}</b>", "%s%n<b>{0}</b>", "%s%n<b>{0}</b>", "%s%n<b>{0}</b>"},
    };
    Enter("Player");
    // All rows share one level, so each confirmed name also has to replace the one before it in
    // every place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Confirm(c.typed);
        EXPECT_EQ(field()->text(), c.field);
        EXPECT_EQ(LC::playerName, c.name);
        EXPECT_EQ(lc()->player->controllerName, c.name);
        EXPECT_EQ(lc()->FlagNameText->text, c.flag);
        EXPECT_EQ(Stored(), c.name);
    }
}

TEST_F(PlayerNameTest, TheFieldTakesAtMostTheTypingLimit) {
    Enter("Player");
    field()->ActivateInputField();
    EXPECT_EQ(field()->text(), "");  // the stand-in name clears for typing
    field()->OnTextInput(std::string(10000, 'a'));
    // Enter alone must save the name: ChangePlayerName is not called by the test here.
    field()->OnTextKey(engine::TextKey::Enter);
    EXPECT_EQ(Stored(), std::string(player_name::kTypingLimit, 'a'));
}

TEST_F(PlayerNameTest, TheNameLastsAcrossALevelAndARestart) {
    Enter("Player");
    Confirm("Zeynep");
    // A new level (and, after a restart, the loading scene reading the store) starts from the stored name.
    LC::playerName = Stored();
    // Runs the builder registered by Enter again, which makes a new field, runner and flag; the
    // name can reach them only through what was set before the load.
    world.scenes().LoadScene(1);
    Frames(2);
    EXPECT_EQ(field()->text(), "Zeynep");
    EXPECT_EQ(lc()->player->controllerName, "Zeynep");
    EXPECT_EQ(lc()->FlagNameText->text, "Zeynep");
    lc()->ActivateAllController();
    LC::gameRunning = true;
    lc()->SortingPlayers();
    bool listed = false;
    // Entries may be null, hence the guard. Any row will do, since her rank is not what is tested.
    for (engine::Text* t : lc()->standings->texts) listed = listed || (t && t->text == "Zeynep");
    EXPECT_TRUE(listed);
}

TEST_F(PlayerNameTest, EveryRivalGetsAFlagAndAName) {
    // A known list for the rivals' names. It is shared beyond this test, so the last line empties
    // it again.
    engine::RandomNames::SetNames({"Ada", "Bea", "Cleo"});
    Enter("Player");
    ASSERT_EQ(scene.rivals.rivals.size(), 3u);
    for (ControllerAI* ai : scene.rivals.rivals) {
        ASSERT_NE(ai->flagName, nullptr);
        EXPECT_GE(ai->flagName->flags.size(), 12u);
        EXPECT_FALSE(ai->flagName->flagImage->gameObject()->activeSelf());  // nothing before the start
    }
    // One flag picture: every rival shows it.
    engine::SpritePtr only = engine::UIArt::FlagDesigns()[3];
    // With one picture in each list, whichever entry is picked gives the same result. This has to
    // come before the activation, which does the picking.
    for (ControllerAI* ai : scene.rivals.rivals) ai->flagName->flags = {only};
    lc()->ActivateAllController();
    for (ControllerAI* ai : scene.rivals.rivals) {
        EXPECT_EQ(ai->flagName->flagImage->sprite, only);
        EXPECT_TRUE(ai->flagName->flagImage->gameObject()->activeInHierarchy());
        EXPECT_EQ(ai->flagName->nameText->text, ai->controllerName);
        EXPECT_FALSE(ai->controllerName.empty());
    }
    engine::RandomNames::SetNames({});
}

// The picture is on the cloth of her model's flag, turning and waving with it,
// not a widget beside it; a hidden flag leaves the cloth plain.
TEST_F(PlayerNameTest, TheFlagPictureIsPaintedOnTheCloth) {
    Enter("Player");
    // Finds the flag piece below the runner's model and gives its second material, the cloth. A
    // missing piece, a missing renderer or a lone material gives null, so callers check the result
    // before using it.
    auto clothOf = [](engine::Animator* model) -> engine::Material* {
        engine::GameObject* pole = scene_parts::FindPart(model->gameObject(), engine::BrideParts::NameFlag);
        auto* r = pole ? pole->GetComponent<engine::MeshRenderer>() : nullptr;
        return r && r->materials().size() > 1 ? r->materials()[1].get() : nullptr;
    };
    // Compares the image pointers, not the pixels, so it holds only while the sprite hands out the
    // same image each time it is asked at this scale.
    auto painted = [](engine::Material* cloth, const engine::SpritePtr& s) {
        return cloth && s && cloth->texture.get() == s->ImageAt(FlagCloth::kPixelsPerUnit);
    };
    engine::Material* playerCloth = clothOf(scene.runners.player->animator);
    ASSERT_NE(playerCloth, nullptr);
    EXPECT_TRUE(painted(playerCloth, engine::UIArt::FlagDesigns()[5]));  // her heart, from the start
    for (ControllerAI* ai : scene.rivals.rivals) {
        engine::Material* cloth = clothOf(ai->animator);
        ASSERT_NE(cloth, nullptr);
        // Each rival's cloth must be a material apart from the player's; with a shared one,
        // painting either flag would change both.
        EXPECT_NE(cloth, playerCloth);
        EXPECT_EQ(cloth->texture, nullptr);  // nothing before the start
        EXPECT_FALSE(ai->flagName->flagImage->enabled());  // the cloth draws it, the widget does not
    }
    lc()->ActivateAllController();
    Frames(1);
    for (ControllerAI* ai : scene.rivals.rivals) EXPECT_TRUE(painted(clothOf(ai->animator), ai->flagName->flagImage->sprite));
    ControllerAI* first = scene.rivals.rivals.front();
    first->flagName->Close();
    // The cloth is read a frame after the flag is closed, as it was after the activation above.
    Frames(1);
    EXPECT_EQ(clothOf(first->animator)->texture, nullptr);
    // Closing one rival's flag must leave the player's picture where it was.
    EXPECT_TRUE(painted(playerCloth, engine::UIArt::FlagDesigns()[5]));
}

// Control characters and direction marks vanish, while an invalid byte is replaced by a visible
// mark: "El", 01, "i", newline, "f", 7F comes out as "Elif". Some literals are split in two
// because a hex escape in C++ takes in every hex digit that follows, so the "A" of "Ali" or the
// "b" after FF would otherwise become part of the escape.
TEST(ShownName, DrawsOnlyWhatIsSafeToDraw) {
    struct Case {
        const char* what;
        std::string name, shown;
    } cases[] = {
        {"plain", "Elif", "Elif"},
        {"controls", "El\x01i\nf\x7F", "Elif"},
        {"direction marks and overrides",
         "\xE2\x80\x8F"
         "Ali\xE2\x80\xAE"
         "ce",
         "Alice"},
        {"invalid bytes",
         "A\xFF"
         "b",
         "A\xEF\xBF\xBD"
         "b"},
        {"10,000 characters", std::string(10000, 'x'), std::string(player_name::kShownLimit, 'x') + "..."},
        {"exactly the limit", std::string(player_name::kShownLimit, 'y'), std::string(player_name::kShownLimit, 'y')},
    };
    // The last two rows fix the edge of the cut: a name of exactly kShownLimit characters stays
    // whole, and a longer one keeps that many and gains three dots, which come on top of the
    // limit.
    for (const Case& c : cases) EXPECT_EQ(player_name::ShownName(c.name), c.shown) << c.what;
}

}  // namespace
