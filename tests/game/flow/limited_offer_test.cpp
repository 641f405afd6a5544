// Limited offers: which offer a level chooses, the panel it shows, the
// grant (owned, equipped, saved, remembered) and its order against a kill.
#include "game/flow/limited_offer_control.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "tests/game/persistence/save_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Each test calls StartWith first, which fills offers and panel; until then both are null. A test
// then plays a level by hand: CheckOffer picks the offer, ViewOffer opens the panel and
// SuccessOffer pays out. A second StartWith acts as a restart and points both fields at new
// components.
struct LimitedOfferTest : SaveTest {
    LimitedOfferControl* offers = nullptr;
    LimitedOfferPanel* panel = nullptr;

    // One start of the app with these offers, the shop file loaded.
    void StartWith(std::vector<LimitedOffer> list) {
        Start()->Init();
        offers = manager->gameObject()->AddComponent<LimitedOfferControl>();
        offers->shopSystem = shop;
        // The control saves through this callback, so a test can swap in its own and look at the
        // state at the moment of saving.
        offers->saveShopFile = [this] { manager->SaveShopSystemData(); };
        // Swaps each name-only item for the catalogue's own, so a grant changes the same ShopItem
        // that the tests look up with FindByName.
        for (LimitedOffer& o : list) {
            std::vector<ShopItem*> items;
            for (ShopItem* placeholder : o.shopItems) items.push_back(shop->FindByName(placeholder->itemName));
            o.shopItems = items;
        }
        // Moved last, because the loop above still edits the list in place.
        offers->limitedOffers = std::move(list);
        engine::GameObject* p = world.CreateObject("LimitedOfferPanel");
        panel = p->AddComponent<LimitedOfferPanel>();
        panel->offerImage = world.CreateObject("OfferImage")->AddComponent<engine::UIImage>();
        panel->offerNameText = world.CreateObject("OfferNameText")->AddComponent<engine::Text>();
        panel->offerDescriptionText = world.CreateObject("OfferDescriptionText")->AddComponent<engine::Text>();
        engine::GameObject* gem = world.CreateObject("OfferGemText");
        panel->offerGemText = gem->AddComponent<engine::Text>();
        // Starts hidden, so the gem case passes its check only if ViewOffer turns this object on.
        gem->SetActive(false);
        p->SetActive(false);
        offers->limitedOfferPanel = panel;
    }
    // Names stand for the catalogue's items until StartWith finds them.
    std::vector<std::unique_ptr<ShopItem>> names_;
    // The offer holds raw pointers to name-only items that names_ owns. Each item sits in its own
    // unique_ptr, so its address stays valid when the vector grows for a later offer.
    LimitedOffer Offer(const char* name, int level, std::vector<const char*> items = {}, bool isGem = false) {
        LimitedOffer o;
        o.offerName = name;
        o.offerDescription = std::string(name) + " for a video";
        o.level = level;
        o.isGem = isGem;
        for (const char* item : items) {
            names_.push_back(std::make_unique<ShopItem>());
            names_.back()->itemName = item;
            o.shopItems.push_back(names_.back().get());
        }
        return o;
    }
    bool PanelShown() const { return panel->gameObject()->activeSelf(); }
};

TEST_F(LimitedOfferTest, ALevelChoosesItsFirstOfferNotYetTaken) {
    // Stored before the start, as if an earlier run had taken the offer.
    engine::StoredSettings::Shared().SetInt("First", 7);  // any non-zero value is taken
    StartWith({Offer("First", 3), Offer("Second", 3), Offer("Third", 3), Offer("Later", 8)});
    offers->CheckOffer(3);
    ASSERT_NE(offers->currentLimitedOffer, nullptr);
    EXPECT_EQ(offers->currentLimitedOffer->offerName, "Second");
    // The offer passed over is flagged as taken on the way to the second one.
    EXPECT_TRUE(offers->limitedOffers[0].isActivate);
    offers->CheckOffer(4);
    EXPECT_EQ(offers->currentLimitedOffer, nullptr) << "an offer is shown at its own level only";
    // ViewOffer has to accept a null current offer and leave the panel shut.
    offers->ViewOffer();
    EXPECT_FALSE(PanelShown());
}

TEST_F(LimitedOfferTest, ThePanelShowsTheDescriptionInTheGemTextForAGemOffer) {
    for (bool isGem : {false, true}) {
        // A new panel for each kind, so the unused text checked below is blank from its creation
        // and holds nothing from the pass before.
        StartWith({Offer("Bundle", 2, {}, isGem)});
        offers->CheckOffer(2);
        offers->ViewOffer();
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(panel->offerNameText->text, "Bundle");
        engine::Text* shownText = isGem ? panel->offerGemText : panel->offerDescriptionText;
        EXPECT_TRUE(shownText->gameObject()->activeSelf()) << isGem;
        EXPECT_EQ(shownText->text, "Bundle for a video") << isGem;
        engine::Text* other = isGem ? panel->offerDescriptionText : panel->offerGemText;
        EXPECT_EQ(other->text, "") << "the other text is not changed";
    }
}

TEST_F(LimitedOfferTest, AGrantOwnsAndEquipsEveryItemOnceAndLastsARestart) {
    StartWith({Offer("Looks", 3, {"Bob", "Mini", "Tan"})});
    // Two items of one kind: both owned, the later one equipped.
    offers->limitedOffers[0].shopItems.push_back(shop->FindByName("Long"));
    offers->CheckOffer(3);
    offers->ViewOffer();
    offers->SuccessOffer();
    for (const char* name : {"Bob", "Mini", "Tan", "Long"}) {
        ShopItem* item = shop->FindByName(name);
        EXPECT_TRUE(item->isBought) << name;
        EXPECT_EQ(item->usageType, ShopItem::UsageType::Normal) << name << ": the shop treats it as bought";
    }
    // Items are equipped in list order. Long was added after Bob, so it ends as the current hair,
    // while Bob stays owned but unselected.
    EXPECT_EQ(shop->currentHair, shop->FindByName("Long"));
    EXPECT_FALSE(shop->FindByName("Bob")->isSelected);
    EXPECT_EQ(shop->currentWeddingDress, shop->FindByName("Mini"));
    EXPECT_FALSE(shop->FindByName("Gown")->isSelected);
    EXPECT_EQ(shop->currentSkinTone, shop->FindByName("Tan"));
    // The offer's name is the settings key, and this value is what keeps the offer away after a
    // restart.
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("Looks"), 1);
    EXPECT_FALSE(PanelShown());
    // Each matching line adds 1, so comparing the count before and after a payout shows whether
    // that payout granted anything.
    auto granted = [] {
        int n = 0;
        for (const std::string& l : engine::EventLog::Lines()) n += l.find("offer_Rv") != std::string::npos;
        return n;
    };
    EXPECT_EQ(granted(), 1);
    // A second payout of the same offer grants nothing more.
    offers->SuccessOffer();
    EXPECT_EQ(granted(), 1);
    EXPECT_EQ(LogCount("Limited offer: Looks is taken already; nothing granted"), 1);

    // The next start of the app: the items are still owned and worn, and the offer is not shown again.
    StartWith({Offer("Looks", 3, {"Bob", "Mini", "Tan"})});
    // Nothing is paid out after this start, so ownership can come only from the saved shop file.
    EXPECT_TRUE(shop->FindByName("Bob")->isBought);
    EXPECT_TRUE(shop->FindByName("Mini")->isSelected);
    offers->CheckOffer(3);
    EXPECT_EQ(offers->currentLimitedOffer, nullptr);
}

// The shop file is written before the offer's key: a kill between the two
// leaves the items owned and the offer open, never the offer taken with its
// items lost.
TEST_F(LimitedOfferTest, TheShopFileIsSavedBeforeTheOfferIsMarkedTaken) {
    StartWith({Offer("Looks", 3, {"Bob"})});
    // Starts as true so that the test fails if the save callback is never called.
    bool keyStoredWhenSaved = true;
    std::string savedFile;
    // Does the real save first, then notes whether the key exists and what the file holds at that
    // moment.
    offers->saveShopFile = [&] {
        manager->SaveShopSystemData();
        keyStoredWhenSaved = engine::StoredSettings::Shared().HasKey("Looks");
        savedFile = Read(kShop);
    };
    offers->CheckOffer(3);
    // The panel was never opened here; a payout depends on the current offer, not on ViewOffer.
    offers->SuccessOffer();
    EXPECT_FALSE(keyStoredWhenSaved);
    // Bob must already be bought and selected in the file as it was at the save, so the items
    // change before the file is written.
    EXPECT_NE(savedFile.find(R"({"itemName":"Bob","price":200,"isSelected":true,"isBought":true,"type":2})"), std::string::npos)
        << savedFile;
    EXPECT_TRUE(engine::StoredSettings::Shared().HasKey("Looks"));
}

TEST_F(LimitedOfferTest, AnEmptyGemOfferIsTakenAndSavesTheShop) {
    StartWith({Offer("Gems", 5, {}, true)});
    // With no items granted the contents may stay the same, so the test compares inodes. This
    // relies on a save replacing the file and not writing into the old one.
    ino_t before = Inode(kShop);
    offers->CheckOffer(5);
    offers->SuccessOffer();
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("Gems"), 1);
    EXPECT_NE(Inode(kShop), before) << "the shop file is written anew";
}

TEST_F(LimitedOfferTest, APayoutWithNoOfferOnTheLevelIsIgnored) {
    StartWith({Offer("Looks", 3, {"Bob"})});
    // Level 4 has no offer, so the payout below finds no current offer and must leave both Bob and
    // the key of the level 3 offer alone.
    offers->CheckOffer(4);
    offers->SuccessOffer();
    EXPECT_EQ(LogCount("Limited offer: a paid offer video with no offer on this level; nothing granted"), 1);
    EXPECT_FALSE(shop->FindByName("Bob")->isBought);
    EXPECT_FALSE(engine::StoredSettings::Shared().HasKey("Looks"));
}

}  // namespace
