// The level file's diamonds and links, and what a level scene makes of them:
// diamond runs, diamond fields, collectable hand-placed diamonds, the item
// templates of the pick-ups bar and the wallet's counters.
#include "game/flow/level.h"
#include "game/flow/rewarding_system.h"
#include "game/pickups/diamond.h"
#include "game/pickups/diamond_field.h"
#include "game/pickups/diamond_generator.h"
#include "game/pickups/item_collector.h"
#include "game/pickups/pick_up_ui_item.h"
#include "game/pickups/pick_ups_bar.h"
#include "game/scenes/level_scene.h"
#include "platform/ui/text.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Pieces of level JSON are put into a test level; some tests parse the result and look at its
// members or the error, the others build a scene from it and count what is there after two frames.
// Enter has to run before scene is read, because the load callback fills it in. This fragment
// serves the parsing, laying and bar tests alike, so a changed number here shifts the expected
// counts in each of them. A fragment ends in a comma because further members follow it.
constexpr const char* kDiamonds = R"("diamondRuns":[{"name":"Run1","position":[0,0,2],"count":11,"spacing":1,
    "rangeBetween":[2,3],"rangeCount":[3,4]}],
  "diamondFields":[{"name":"Field1","groups":[[[1,1,6],[1,1,7]],[[-1,1,6]]]}],
  "links":[{"label":"Terms","url":"https://example.com/terms"},{"label":"Privacy","url":"http://example.com/p"}],
  "pickups":[{"model":"Diamond","position":[0,0.8,14]},{"model":"PickupBouquet","position":[1,0.9,9]},
             {"model":"PickupVeil","position":[-1,0.9,10]},{"model":"PickupBouquet","position":[1,0.9,12]},
             {"model":"MudPuddle","position":[0,0,13]}],)";

TEST(LevelFileDiamonds, TheMembersAreRead) {
    LevelFile f = TestLevel(kDiamonds);
    ASSERT_EQ(f.diamonds.runs.size(), 1u);
    EXPECT_EQ(f.diamonds.runs[0].name, "Run1");
    EXPECT_EQ(f.diamonds.runs[0].count, 11);
    // A range is read as a pair with the low bound in x and the high one in y.
    EXPECT_FLOAT_EQ(f.diamonds.runs[0].rangeCount.y, 4);
    ASSERT_EQ(f.diamonds.fields.size(), 1u);
    EXPECT_EQ(f.diamonds.fields[0].groups.size(), 2u);
    ASSERT_EQ(f.diamonds.links.size(), 2u);
    EXPECT_EQ(f.diamonds.links[1].url, "http://example.com/p");
}

TEST(LevelFileDiamonds, BadMembersAreRefusedByName) {
    struct Case {
        const char* extra;
        const char* message;
    };
    // The first case is refused although its count goes up to 1: the high bound is exclusive, so
    // [0,1] draws only 0 and the run could never advance. In the fifth, 1e39 is a valid JSON
    // number but beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {R"("diamondRuns":[{"name":"R","position":[0,0,0],"count":5,"rangeBetween":[0,0],"rangeCount":[0,1]}],)",
         "diamondRuns[0]: rangeBetween and rangeCount cannot both be 0"},
        {R"("diamondRuns":[{"name":"R","position":[0,0,0],"count":5,"rangeCount":[4,2]}],)",
         "diamondRuns[0].rangeCount: expected 0 <= low <= high"},
        {R"("diamondRuns":[{"name":"R","position":[0,0,0],"count":5,"rangeBetween":[-1,2]}],)",
         "diamondRuns[0].rangeBetween: expected 0 <= low <= high"},
        {R"("diamondRuns":[{"name":"R","position":[0,0,0]}],)", "diamondRuns[0].count: expected a whole number"},
        {R"("diamondRuns":[{"name":"R","position":[0,0,1e39],"count":5}],)",
         "diamondRuns[0].position[2]: number out of range"},
        {R"("diamondFields":[{"name":"F","groups":[]}],)", "diamondFields[0].groups: needs at least one group"},
        {R"("links":[{"label":"x","url":"file:///etc/passwd"}],)", "links[0].url: expected an http or https address"},
        {R"("links":[{"label":"x","url":"javascript:void"}],)", "links[0].url: expected an http or https address"},
        {R"("links":[{"label":"x","url":"https://a.example/x y"}],)",
         "links[0].url: expected an http or https address"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseLevelFile("t.json", LevelJson(c.extra), LevelScreenNames());
        // An accepted case ends the whole test here, since there would be no error to read below.
        ASSERT_FALSE(parsed.ok()) << c.extra;
        EXPECT_NE(parsed.error().find(std::string("t.json: ") + c.message), std::string::npos) << parsed.error();
    }
}

struct LevelDiamondsTest : GameTest {
    LevelScene scene;
    void Enter(const std::string& extra) {
        // The three level indices agree with the scene number registered and loaded below.
        LevelController::levelIndex = LevelController::currentLevel = LevelController::currentLevelIndex = 2;
        LevelFile file = TestLevel(extra);
        world.scenes().Register(0, "Main", [] {});
        // The file is captured by value because the world keeps the callback after Enter has
        // returned.
        world.scenes().Register(2, "Level2", [this, file] { scene = BuildLevelScene(file); });
        world.scenes().LoadScene(2);
        Frames(2);
    }
    // A diamond in a hidden group is itself still switched on, so only activeInHierarchy leaves it
    // out. Asking for the Diamond component skips objects that merely carry the name.
    int Live(const std::string& name) {
        int n = 0;
        for (const auto& o : world.objects())
            if (o->name == name && !o->destroyed() && o->activeInHierarchy() && o->GetComponent<Diamond>()) ++n;
        return n;
    }
};

TEST_F(LevelDiamondsTest, TheSceneLaysTheRunsAndTheFieldAndMakesPlacedDiamondsCollectable) {
    Enter(kDiamonds);
    ASSERT_EQ(scene.diamonds.generators.size(), 1u);
    // With 11 points, a gap of 2 and a count of 3, the runs start at 2 and 7; the next would start
    // at 12 and end past the path, so 6 diamonds are laid.
    EXPECT_EQ(scene.diamonds.generators[0]->pointCount, 11);
    ASSERT_EQ(scene.diamonds.fields.size(), 1u);
    EXPECT_EQ(scene.diamonds.fields[0]->limitCounter, 1);
    // 6 from the run (points 2–4 and 7–9), 1 or 2 from the field, 1 placed by hand.
    int diamonds = Live("Diamond");
    // The field hides one of its groups, of 2 and 1 diamonds, by an unseeded draw: hiding the
    // first leaves 8 in all, hiding the second leaves 9.
    EXPECT_TRUE(diamonds == 6 + 1 + 1 || diamonds == 6 + 2 + 1) << diamonds;
    EXPECT_NE(scene.world.pickups[0]->GetComponent<Diamond>(), nullptr);
}

TEST_F(LevelDiamondsTest, TheBarGetsOneSlotPerWeddingItemKindOfTheLevel) {
    Enter(kDiamonds);
    const auto& slots = scene.wallet.pickUpsBar->pickUpUIItems;
    // There are four slots however few kinds the level has. They fill in order of first
    // appearance, here bouquet then veil, and the second bouquet takes no slot of its own.
    ASSERT_EQ(slots.size(), 4u);
    // activeSelf is the right question here: the bar itself is hidden, so activeInHierarchy would
    // be false for a used slot too.
    EXPECT_TRUE(slots[0]->gameObject()->activeSelf());
    EXPECT_EQ(slots[0]->id, 3);
    EXPECT_TRUE(slots[1]->gameObject()->activeSelf());
    EXPECT_EQ(slots[1]->id, 1);
    EXPECT_FALSE(slots[2]->gameObject()->activeSelf()) << "the puddle takes no slot";
    EXPECT_FALSE(scene.wallet.pickUpsBar->gameObject()->activeSelf());
}

TEST_F(LevelDiamondsTest, TheCountersShowTheStoredWallet) {
    // Stored before the scene is entered, so the counter's text must come from the settings and
    // not from a pick-up.
    engine::StoredSettings::Shared().SetInt("diamondCount", 321);
    Enter("");
    ItemCollector* wallet = scene.screen.levelController->collector;
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->diamondText->text, "321");
    EXPECT_FALSE(wallet->bouqetText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(scene.wallet.rewardingSystem->gameObject()->activeSelf()) << "hidden until the level ends";
}

}  // namespace
