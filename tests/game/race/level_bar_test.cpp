/*
 * Checks the bar that shows progress through a group of five levels: its slot numbers, its fill,
 * its icons and its step to the next level. A helper builds a bar from bare objects and runs one
 * frame, after which the first state can be read. The table test then calls LerpNextLevel and
 * gives the movement two seconds to finish. The bar works from statics of LevelController, so each
 * case sets those it depends on.
 */
#include "game/flow/level_bar.h"

#include "platform/ui/ui_image.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

struct LevelBarTest : RaceTest {
    LevelBar* MakeBar(int levelIndex, bool bonusVariant) {
        // Set before the bar is built, because the slots and the fill are worked out from it by
        // the end of the first frame.
        LevelController::levelIndex = levelIndex;
        world.BeginBuild();
        GameObject* o = world.CreateObject("LevelBar");
        auto* bar = o->AddComponent<LevelBar>();
        bar->isNoBonus = !bonusVariant;
        bar->levelBarObj = o;
        bar->fillImage = world.CreateObject("Fill")->AddComponent<UIImage>();
        for (int s = 0; s < 5; ++s) {
            bar->lvlTexts1[s] = world.CreateObject("Slot" + std::to_string(s))->AddComponent<Text>();
            GameObject* reached = Hidden("Reached" + std::to_string(s));
            bar->lvlTexts2[s] =
                world.CreateObject("SlotText" + std::to_string(s), reached->transform())->AddComponent<Text>();
        }
        bar->levelIcons = {world.CreateObject("BouquetIcon"), world.CreateObject("BonusIcon")};
        world.EndBuild();
        Frames(1);
        return bar;
    }
    // Counts through the parents: each lvlTexts2 text sits under its own "Reached" object, which
    // starts hidden, so an active parent means a marked slot.
    static int Marked(const LevelBar* bar) {
        int n = 0;
        for (Text* t : bar->lvlTexts2) n += t->transform()->parent()->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

// Level 7 is second in the group 6 to 10, so its index is 1 and its fill 1 / 4 = 0.25. The fills
// expected after the step fit 0.30 + 0.23 × the old index: 0.53 from index 1 and 0.99 from index
// 3, while a full bar stays at 1.
TEST_F(LevelBarTest, TheBarShowsTheGroupOfFiveAndDecidesBouquetAndBonus) {
    struct Case {
        int levelIndex;
        bool bonusVariant;
        int firstSlot;
        float fill;
        bool bouquet;
        float fillAfter;
        bool loadsBonus;
    };
    for (const Case& c : {Case{7, false, 6, 0.25f, false, 0.53f, false}, Case{7, true, 6, 0.25f, false, 0.53f, false},
                          Case{8, false, 6, 0.5f, true, 0.76f, false}, Case{8, true, 6, 0.5f, true, 0.76f, false},
                          Case{10, false, 6, 1, true, 1, false}, Case{10, true, 6, 1, false, 1, true},
                          Case{4, true, 1, 0.75f, false, 0.99f, true}, Case{4, false, 1, 0.75f, false, 0.99f, false},
                          Case{1, true, 1, 0, false, 0.30f, false}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.levelIndex << (c.bonusVariant ? " bonus" : " no bonus"));
        // The flag is static, so without this reset level 4 with no bonus would start from the
        // true that the case before it leaves.
        LevelController::loadBonusLevel = false;
        LevelBar* bar = MakeBar(c.levelIndex, c.bonusVariant);
        EXPECT_EQ(bar->lvlTexts1[0]->text, std::to_string(c.firstSlot));
        EXPECT_EQ(bar->lvlTexts2[4]->text, std::to_string(c.firstSlot + 4));
        EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), c.fill);
        EXPECT_EQ(Marked(bar), bar->currentIndex + 1);
        EXPECT_EQ(LevelBar::bouqetActive, c.bouquet);
        EXPECT_EQ(bar->levelIcons[0]->activeSelf(), !c.bonusVariant);
        EXPECT_EQ(bar->levelIcons[1]->activeSelf(), c.bonusVariant);
        bar->LerpNextLevel();
        EXPECT_EQ(LevelController::loadBonusLevel, c.loadsBonus);
        Seconds(2);
        EXPECT_NEAR(bar->fillImage->fillAmount(), c.fillAfter, 1e-5);
        EXPECT_FALSE(bar->lerp);
        EXPECT_EQ(Marked(bar), bar->currentIndex + 1);
        for (auto& o : world.objects()) Destroy(o.get());
        Frames(1);
    }
}

// Only the height comes from the target: x stays 1 and z stays 2, while y goes from -560 to -260.
TEST_F(LevelBarTest, HiddenAtTheTapShownAtTheEndAtItsEndHeight) {
    LevelBar* bar = MakeBar(3, false);
    GameObject* end = world.CreateObject("LevelBarEnd");
    end->transform()->localPosition = {5, -260, 0};
    bar->targetTransform = end->transform();
    bar->levelBarObj->transform()->localPosition = {1, -560, 2};
    bar->HideLevelBar();
    EXPECT_FALSE(bar->levelBarObj->activeSelf());
    bar->ShowLevelBar();
    EXPECT_TRUE(bar->levelBarObj->activeSelf());
    EXPECT_EQ(bar->levelBarObj->transform()->localPosition, Vector3(1, -260, 2));
}

}  // namespace
}  // namespace game::testing
