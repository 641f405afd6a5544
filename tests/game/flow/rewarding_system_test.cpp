// The level's reward as the complete and fail steps compute it: the table of
// items, diamonds, filled slots and the shop-introduction bonus; the labels;
// the stored wallet; and the slot pairing of the result screen.
#include "game/flow/rewarding_system.h"

#include "game/flow/level.h"
#include "game/pickups/item_collector.h"
#include "game/pickups/pick_up_ui_item.h"
#include "game/pickups/pick_ups_bar.h"
#include "game/scenes/level_scene.h"
#include "platform/ui/text.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;
using LC = LevelController;

namespace {

// Enter must run before the other helpers, which follow pointers out of the scene it builds. Slots
// and Collect come next and the complete or fail step last, because that step computes the reward
// from what the bar and the collector hold at that moment.
struct RewardTest : GameTest {
    LevelScene scene;

    void Enter(int storedWallet, bool shopIntroduced) {
        auto& settings = engine::StoredSettings::Shared();
        settings.SetInt("diamondCount", storedWallet);
        // Having the key stored counts, even with the value 0: with it an empty win pays 10,
        // without it 40. Enter never removes the key, so going back takes a reset of the run
        // state.
        if (shopIntroduced) settings.SetInt("ShopTut", 0);
        LC::levelIndex = LC::currentLevel = LC::currentLevelIndex = 3;
        LevelFile file = TestLevel();
        world.scenes().Register(0, "Main", [] {});
        world.scenes().Register(3, "Level3", [this, file] { scene = BuildLevelScene(file); });
        world.scenes().LoadScene(3);
        Frames(2);
    }
    ItemCollector* wallet() { return scene.screen.levelController->collector; }
    RewardingSystem* rewards() { return scene.wallet.rewardingSystem; }
    // The bar as a level offering `shown` kinds would have it, `filled` of them collected.
    void Slots(int shown, int filled) {
        // Slots beyond `shown` keep their state instead of being hidden, so this expects a freshly
        // built scene, and `shown` may not exceed the size of the list.
        auto& slots = scene.wallet.pickUpsBar->pickUpUIItems;
        for (int k = 0; k < shown; ++k) {
            slots[k]->gameObject()->SetActive(true);
            slots[k]->SetImage(k + 1);
            slots[k]->isSuccess = k < filled;
        }
    }
    void Collect(int veils, int heels, int bouquets, int dresses, int diamonds) {
        for (int i = 0; i < veils; ++i) wallet()->AddVeil();
        for (int i = 0; i < heels; ++i) wallet()->AddHeels();
        for (int i = 0; i < bouquets; ++i) wallet()->AddBouqet();
        for (int i = 0; i < dresses; ++i) wallet()->AddWeddingDress();
        wallet()->AddDiamond(diamonds);
    }
    // A null label becomes a text that no expected amount equals, so the check fails with its
    // row's name instead of crashing.
    std::string Label(engine::Text* t) { return t ? t->text : "(none)"; }
};

TEST_F(RewardTest, TheRewardTable) {
    struct Case {
        const char* what;
        int veils, heels, bouquets, dresses, diamonds, shown, filled;
        bool shopIntroduced, lost;
        float base, carpan;
        int boost, reward;
    };
    // The fourth row in full: 1 + 1 × 2 + 1 × 3 + 20 = 26, plus 10 is 36; 2 of 4 slots give 20 ×
    // 2/4 = 10 percent, and 36 × 1.1 = 39.6 rounds to 40. Before the shop introduction a win adds
    // 30 and a loss 10, hence 70 and 50. The percentage loses its fraction: 1 of 3 is 6.67, kept
    // as 6, and 10 × 1.06 = 10.6 rounds to 11.
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, 0, 0, 0, true, false, 0, 10, 0, 10},
        {"nothing, before the shop, won", 0, 0, 0, 0, 0, 0, 0, false, false, 0, 10, 0, 40},
        {"nothing, before the shop, lost", 0, 0, 0, 0, 0, 0, 0, false, true, 0, 10, 0, 20},
        {"items and 20 diamonds, 2 of 4", 1, 1, 1, 0, 20, 4, 2, true, false, 26, 36, 10, 40},
        {"the same before the shop, won", 1, 1, 1, 0, 20, 4, 2, false, false, 26, 36, 10, 70},
        {"the same before the shop, lost", 1, 1, 1, 0, 20, 4, 2, false, true, 26, 36, 10, 50},
        {"16.5 goes to the even 16", 0, 0, 0, 0, 5, 4, 2, true, false, 5, 15, 10, 16},
        {"27.5 goes to the even 28", 0, 0, 0, 0, 15, 4, 2, true, false, 15, 25, 10, 28},
        {"3 of 3", 0, 0, 0, 0, 0, 3, 3, true, false, 0, 10, 20, 12},
        {"1 of 3", 0, 0, 0, 0, 0, 3, 1, true, false, 0, 10, 6, 11},
        {"the weights", 2, 3, 4, 5, 6, 0, 0, true, false, 2 + 6 + 12 + 5 + 6, 41, 0, 41},
    };
    for (const Case& c : cases) {
        // The fixture resets once per test, not per row. Without this, the shop key stored for the
        // first row would still be there in the second, which expects the bonus.
        ResetRunState();
        Enter(100, c.shopIntroduced);
        Slots(c.shown, c.filled);
        Collect(c.veils, c.heels, c.bouquets, c.dresses, c.diamonds);
        if (c.lost)
            scene.screen.levelController->FailLevelSetup();
        else
            scene.screen.levelController->CompleteLevelSetup();
        RewardingSystem* r = rewards();
        EXPECT_TRUE(r->gameObject()->activeInHierarchy()) << c.what;
        EXPECT_FLOAT_EQ(r->oyunIciPara, c.base) << c.what;
        EXPECT_FLOAT_EQ(r->carpanParasi, c.carpan) << c.what;
        EXPECT_EQ(r->boostPercentage, c.boost) << c.what;
        EXPECT_EQ(Label(r->boostPercentageText), "%" + std::to_string(c.boost) + " Boost") << c.what;
        EXPECT_FLOAT_EQ(r->diamondCount, static_cast<float>(c.reward)) << c.what;
        EXPECT_EQ(Label(r->normalAmount), std::to_string(c.reward)) << c.what;
        EXPECT_EQ(Label(r->failNormalAmount), std::to_string(c.reward)) << c.what;
        EXPECT_EQ(Label(r->skipMoney), std::to_string(c.reward)) << c.what;
        EXPECT_EQ(Label(r->xAmount), std::to_string(3 * c.reward)) << c.what;
        EXPECT_EQ(Label(r->failMultMoney), std::to_string(3 * c.reward)) << c.what;
        // The stored wallet grows at once while the collector keeps the amount it started with, so
        // the two differ by the reward here.
        EXPECT_EQ(engine::StoredSettings::Shared().GetInt("diamondCount"), 100 + c.reward) << c.what;
        EXPECT_EQ(wallet()->globalDiamondCount, 100) << c.what << ": the wallet in memory stays";
    }
}

// The bonus is part of what gets tripled: (40 + 30) × 3 = 210, not 40 × 3 + 30 = 150.
TEST_F(RewardTest, TheTripledLabelOfAWinBeforeTheShop) {
    Enter(0, false);
    Slots(4, 2);
    Collect(1, 1, 1, 0, 20);
    scene.screen.levelController->CompleteLevelSetup();
    EXPECT_EQ(rewards()->xAmount->text, "210");
    EXPECT_EQ(rewards()->normalAmount->text, "70");
}

// Three steps make 30, and 4 diamonds bring it to 34. No slot is shown, so the boost is 0 and the
// reward equals carpanParasi.
TEST_F(RewardTest, TheSpeedMeterIsWorthTenPerStep) {
    Enter(0, true);
    scene.screen.levelController->speedMeterMultiplier = 3;
    Collect(0, 0, 0, 0, 4);
    scene.screen.levelController->CompleteLevelSetup();
    EXPECT_FLOAT_EQ(rewards()->carpanParasi, 34);
    EXPECT_FLOAT_EQ(rewards()->diamondCount, 34);
}

TEST_F(RewardTest, ALostLevelPaysAndStoresAtOnce) {
    Enter(55, true);
    Collect(0, 0, 0, 0, 7);
    scene.screen.levelController->FailLevelSetup();
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("diamondCount"), 55 + 17);
    EXPECT_EQ(rewards()->failNormalAmount->text, "17");
    EXPECT_TRUE(scene.screen.levelController->levelFail->activeInHierarchy());
}

TEST_F(RewardTest, TheResultSlotsCopyTheShownBarSlotsAndTheirMarks) {
    Enter(0, true);
    auto& bar = scene.wallet.pickUpsBar->pickUpUIItems;
    // Slots 0 and 2 shown (the bar object itself is hidden: the slots' own flags count).
    bar[0]->gameObject()->SetActive(true);
    bar[0]->SetImage(4);
    bar[0]->isSuccess = true;
    // Slot 1 stays hidden and slot 2 is never marked, so the copies have to keep their positions
    // instead of closing the gap, and only the first may show a mark.
    bar[2]->gameObject()->SetActive(true);
    bar[2]->SetImage(2);
    scene.screen.levelController->CompleteLevelSetup();
    const auto& copies = rewards()->pickUpUIItems;
    EXPECT_TRUE(copies[0]->gameObject()->activeSelf());
    EXPECT_EQ(copies[0]->id, 4);
    EXPECT_TRUE(copies[0]->successImage->activeSelf());
    EXPECT_FALSE(copies[1]->gameObject()->activeSelf());
    EXPECT_TRUE(copies[2]->gameObject()->activeSelf());
    EXPECT_EQ(copies[2]->id, 2);
    EXPECT_FALSE(copies[2]->successImage->activeSelf());
    // 1 filled of 2 shown gives 20 × 1/2 = 10 percent; the hidden slot counts in neither number.
    EXPECT_FLOAT_EQ(rewards()->totalCount, 2);
    EXPECT_FLOAT_EQ(rewards()->successCount, 1);
    EXPECT_EQ(rewards()->boostPercentage, 10);
}

TEST_F(RewardTest, AShorterResultListEndsTheCountInsteadOfReadingPastIt) {
    Enter(0, true);
    Slots(4, 4);
    // Two of the four shown slots lose their counterpart, so the count stops at 2. The percentage
    // alone would not reveal this, as 2 of 2 and 4 of 4 both give 20.
    rewards()->pickUpUIItems.resize(2);
    scene.screen.levelController->CompleteLevelSetup();
    EXPECT_FLOAT_EQ(rewards()->totalCount, 2);
    EXPECT_EQ(rewards()->boostPercentage, 20);
}

TEST_F(RewardTest, TheCompleteEventCarriesTheRewardBeforeThisLevelsComputation) {
    Enter(0, true);
    Collect(0, 0, 0, 0, 9);
    scene.screen.levelController->CompleteLevelSetup();
    auto complete = Events("level_complete");
    ASSERT_EQ(complete.size(), 1u);
    // The event goes out before the reward is computed, so it carries the starting 0 although the
    // reward becomes 9 + 10 = 19. Swapping the two steps would change the reported number.
    EXPECT_DOUBLE_EQ(complete[0].Find("arg")->realValue(), 0.0);
    EXPECT_FLOAT_EQ(rewards()->diamondCount, 19);
}

TEST_F(RewardTest, TheResultCarriesTheReward) {
    std::vector<LevelResult> results;
    LevelResults().Add([&](const LevelResult& r) { results.push_back(r); });
    Enter(0, false);
    Collect(0, 0, 0, 0, 2);
    scene.screen.levelController->CompleteLevelSetup();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].reward.has_value());
    // 2 + 10 = 12, plus 30 for a win before the shop introduction: listeners get the final reward,
    // unlike the event.
    EXPECT_EQ(*results[0].reward, 42);
}

TEST(BoostedReward, RoundsInFloatsWithHalvesToEven) {
    // As a 32-bit real 1.1 lies slightly too high, yet the product rounds to exactly 16.5. The
    // half then goes to the even neighbour, 16, where rounding halves up would give 17; 27.5 goes
    // to 28 either way.
    EXPECT_EQ(15.0f * (10 / 100.0f + 1.0f), 16.5f) << "the halfway case exists in 32-bit reals";
    EXPECT_FLOAT_EQ(RewardingSystem::BoostedReward(15, 10), 16);
    EXPECT_FLOAT_EQ(RewardingSystem::BoostedReward(25, 10), 28);
    EXPECT_FLOAT_EQ(RewardingSystem::BoostedReward(36, 10), 40);
    EXPECT_FLOAT_EQ(RewardingSystem::BoostedReward(10, 0), 10);
}

}  // namespace
