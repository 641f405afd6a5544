// The level's wallet: what the counter shows, what is stored, and when.
#include "game/pickups/item_collector.h"
#include "platform/ui/text.h"
#include "tests/game/game_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// The pointers are null until MakeWallet runs. A test that needs a stored total writes it before
// that call, because the wallet reads it when it wakes.
struct WalletTest : GameTest {
    engine::Text* diamondText = nullptr;
    engine::Text* bouqetText = nullptr;
    engine::GameObject* bouquetFrame = nullptr;

    // A wallet made as a level scene makes it: the counters exist before it wakes.
    ItemCollector* MakeWallet() {
        world.BeginBuild();
        diamondText = world.CreateObject("DiamondText")->AddComponent<engine::Text>();
        bouquetFrame = world.CreateObject("BouquetCounter");
        // Hidden from the start, and the wallet is given only the text inside it; the first
        // bouquet still has to make this frame appear.
        bouquetFrame->SetActive(false);
        bouqetText = world.CreateObject("BouquetText", bouquetFrame->transform())->AddComponent<engine::Text>();
        auto* wallet = world.CreateObject("ItemCollector")->AddComponent<ItemCollector>();
        wallet->diamondText = diamondText;
        wallet->bouqetText = bouqetText;
        world.EndBuild();
        return wallet;
    }
    // The fallback of -1 keeps a total that was never stored apart from a stored 0.
    int Stored() { return engine::StoredSettings::Shared().GetInt("diamondCount", -1); }
};

TEST_F(WalletTest, CollectedDiamondsShowOnTheCounterButAreNotStored) {
    engine::StoredSettings::Shared().SetInt("diamondCount", 100);
    ItemCollector* wallet = MakeWallet();
    EXPECT_EQ(wallet->globalDiamondCount, 100);
    EXPECT_EQ(diamondText->text, "100");
    // The counter shows the stored total plus what the level has brought: 100 + 3 gives 103. The
    // setting stays at 100.
    for (int i = 0; i < 3; ++i) wallet->AddDiamond(1);
    EXPECT_EQ(diamondText->text, "103");
    EXPECT_EQ(wallet->levelDiamondCount, 3);
    EXPECT_EQ(Stored(), 100);
}

TEST_F(WalletTest, AFreshInstallStartsEmpty) {
    ItemCollector* wallet = MakeWallet();
    // With no stored value the total falls back to 0, and the counter shows that instead of
    // staying blank.
    EXPECT_EQ(wallet->globalDiamondCount, 0);
    EXPECT_EQ(diamondText->text, "0");
}

TEST_F(WalletTest, SpendingTheWholeTotalLeavesAndStoresZero) {
    engine::StoredSettings::Shared().SetInt("diamondCount", 250);
    ItemCollector* wallet = MakeWallet();
    // The price equals the total, the edge at which buying is still allowed: 250 - 250 leaves 0,
    // and this is stored at once, unlike collected diamonds.
    wallet->ItemBought(250);
    EXPECT_EQ(wallet->globalDiamondCount, 0);
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(diamondText->text, "0");
}

TEST_F(WalletTest, APriceAboveTheTotalChangesNothing) {
    engine::StoredSettings::Shared().SetInt("diamondCount", 99);
    ItemCollector* wallet = MakeWallet();
    // The counter now shows 99 + 5 = 104, but the price of 100 is held against the total of 99.
    // Diamonds of the running level cannot be spent, so the purchase is refused and nothing is
    // stored.
    wallet->AddDiamond(5);
    wallet->ItemBought(100);
    EXPECT_EQ(wallet->globalDiamondCount, 99);
    EXPECT_EQ(Stored(), 99);
    EXPECT_EQ(diamondText->text, "104");
}

TEST_F(WalletTest, SetDiamondReloadsTheStoredTotalWhateverItIsGiven) {
    ItemCollector* wallet = MakeWallet();
    // Changed after the wallet has already read its total, so 480 can only appear if SetDiamond
    // reads the setting again. The 7 passed to it leaves no trace.
    engine::StoredSettings::Shared().SetInt("diamondCount", 480);
    wallet->SetDiamond(7);
    EXPECT_EQ(wallet->globalDiamondCount, 480);
    EXPECT_EQ(diamondText->text, "480");
}

TEST_F(WalletTest, TheBouquetCounterAppearsAtTheFirstBouquetAndCountsOn) {
    ItemCollector* wallet = MakeWallet();
    EXPECT_FALSE(bouquetFrame->activeSelf());
    wallet->AddBouqet();
    EXPECT_TRUE(bouquetFrame->activeSelf());
    EXPECT_EQ(bouqetText->text, "1");
    wallet->AddBouqet();
    EXPECT_EQ(bouqetText->text, "2");
    // Heels are added twice and the others once, so a call that raised the wrong counter would
    // show in the four checks below.
    wallet->AddVeil();
    wallet->AddHeels();
    wallet->AddHeels();
    wallet->AddWeddingDress();
    EXPECT_EQ(wallet->veilCount, 1);
    EXPECT_EQ(wallet->heelsCount, 2);
    EXPECT_EQ(wallet->weddingDressCount, 1);
    EXPECT_EQ(wallet->bouqetCount, 2);
    EXPECT_EQ(diamondText->text, "0") << "items do not touch the diamond counter";
}

}  // namespace
