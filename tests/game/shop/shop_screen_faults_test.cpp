// What the shop screen must never do: charge twice, sell what is owned,
// equip what is not owned, act on a button left from another tab or
// preview, grant a different item than the video was asked for; and what
// closing after mere looking puts back on the bride.
#include "tests/game/shop/shop_screen_fixture.h"

using namespace game;
using namespace game::testing;
using Usage = ShopItem::UsageType;

namespace {

using ShopFaultsTest = ShopScreenTest;

TEST_F(ShopFaultsTest, ABuyButtonLeftFromAnotherTabChargesNothing) {
    Start(1000);
    Open();
    Tap("Golden Bun");  // hair: the buy button shows its 200
    EXPECT_TRUE(Shown(shop_names::kBuyButton));
    EXPECT_TRUE(Press(shop_names::kDressTab));
    // The dress tab's preview is the worn, owned gown: there is nothing to buy.
    EXPECT_FALSE(Shown(shop_names::kBuyButton));
    ui()->BuyItem();
    EXPECT_EQ(Wallet(), 1000);
    EXPECT_TRUE(Events("item_bought").empty());
    // Back on the hair tab the previewed bun is offered again, once.
    EXPECT_TRUE(Press(shop_names::kHairTab));
    EXPECT_TRUE(Shown(shop_names::kBuyButton));
    EXPECT_TRUE(Press(shop_names::kBuyButton));
    EXPECT_EQ(Wallet(), 800);
}

TEST_F(ShopFaultsTest, APurchaseOnAnotherTabLeavesNoBuyButtonThatChargesAgain) {
    Start(1000);
    Open();
    EXPECT_TRUE(Press(shop_names::kDressTab));
    Tap("Ivory Mermaid");
    EXPECT_TRUE(Press(shop_names::kBuyButton));  // 300
    EXPECT_TRUE(Press(shop_names::kHairTab));
    EXPECT_TRUE(Press(shop_names::kDressTab));
    ui()->BuyItem();  // the bought mermaid is still previewed
    EXPECT_EQ(Wallet(), 700);
    EXPECT_EQ(Events("item_bought").size(), 1u);
}

TEST_F(ShopFaultsTest, TwoBuysInOneFrameChargeOnce) {
    Start(1500);  // enough for two
    Open();
    Tap("Raven Bob");  // 700
    ui()->BuyItem();
    ui()->BuyItem();
    EXPECT_EQ(Wallet(), 800);
    EXPECT_EQ(StoredWallet(), 800);
    EXPECT_EQ(Events("item_bought").size(), 1u);
}

TEST_F(ShopFaultsTest, AnEquipButtonLeftFromAnOwnedItemDoesNotEquipAVideoItem) {
    Start(0);
    Item("Raven Bob")->isBought = true;
    Open();
    Tap("Raven Bob");
    EXPECT_TRUE(Shown(shop_names::kEquipButton));
    Tap("Auburn Bob");  // a video item
    EXPECT_FALSE(Shown(shop_names::kEquipButton));
    EXPECT_TRUE(Shown(shop_names::kClaimButton));
    ui()->SelectItem();
    EXPECT_FALSE(Item("Auburn Bob")->isSelected);
    EXPECT_FALSE(Item("Auburn Bob")->isBought);
    EXPECT_EQ(shop()->currentHair, Item("Long Chestnut"));
}

TEST_F(ShopFaultsTest, TapsWhileAVideoShowsChangeNothingAndTheVideoGrantsWhatItWasFor) {
    Start(1000);
    Open();
    Tap("Auburn Bob");
    EXPECT_TRUE(Press(shop_names::kClaimButton));
    Frames(3);
    ASSERT_TRUE(engine::Advertising::showing());
    // Mid-video: a tap on another tile, a buy, a tab change.
    Tap("Golden Bun");
    ui()->BuyItem();
    EXPECT_TRUE(Press(shop_names::kDressTab));
    EXPECT_EQ(Wallet(), 1000);
    EXPECT_EQ(ui()->selectedHair, Tile("Auburn Bob"));
    Seconds(2);
    EXPECT_TRUE(Item("Auburn Bob")->isBought);
    EXPECT_EQ(shop()->currentHair, Item("Auburn Bob"));
    EXPECT_FALSE(Item("Golden Bun")->isBought);
    // A second payout for the same claim grants nothing more.
    ui()->ClaimVideoSuccess();
    EXPECT_EQ(Events("item_rv").size(), 1u);
    EXPECT_EQ(Events("item_rv")[0].Find("params")->Find("hair")->stringValue(), "Auburn Bob");
}

TEST_F(ShopFaultsTest, AnUnlockableItemDoesNothing) {
    Start(1000);
    Item("Champagne Train")->usageType = Usage::Unlockable;
    Open();
    EXPECT_TRUE(Press(shop_names::kDressTab));
    const int dress = ShopModelManagerOf()->currentDressID;
    Tap("Champagne Train");
    EXPECT_EQ(ui()->selectedWeddingDress, Tile("Classic Ball Gown"));
    EXPECT_EQ(ShopModelManagerOf()->currentDressID, dress);
    EXPECT_FALSE(Shown(shop_names::kBuyButton));
    EXPECT_FALSE(Shown(shop_names::kEquipButton));
    EXPECT_FALSE(Shown(shop_names::kClaimButton));
    ui()->BuyItem();
    EXPECT_EQ(Wallet(), 1000);
}

TEST_F(ShopFaultsTest, ClosingAfterOnlyLookingPutsTheEquippedLookBack) {
    Start(1000);
    Open();
    ShopModelManager* manager = ShopModelManagerOf();
    engine::GameObject* hairBefore = manager->currentHairObject;
    Tap("Raven Bob");
    EXPECT_TRUE(Press(shop_names::kDressTab));
    Tap("Mint Mini");  // dress model 3
    EXPECT_TRUE(DressModel(3)->activeSelf());
    EXPECT_TRUE(Press(shop_names::kSkinToneTab));
    Tap("Dark");
    EXPECT_NE(manager->currentHairObject, hairBefore);
    EXPECT_TRUE(Press(shop_names::kCloseButton));
    const ShopItem* gown = Item("Classic Ball Gown");
    EXPECT_EQ(manager->currentDressID, gown->dressID);
    // She runs without her dress until she picks one up.
    for (int id = 0; id < 4; ++id) EXPECT_FALSE(DressModel(id)->activeSelf()) << id;
    EXPECT_EQ(ShopDressColour(), gown->dressColor);
    const ShopItem* light = Item("Light");
    EXPECT_EQ(manager->faceMesh->sharedMaterial(), light->faceMaterial);
    EXPECT_EQ(manager->bodyMesh->sharedMaterials()[0], light->skinMaterial);
    EXPECT_EQ(manager->currentHairObject->name, Item("Long Chestnut")->hairTemplate.name());
    EXPECT_EQ(Wallet(), 1000);
    EXPECT_EQ(shop()->currentHair, Item("Long Chestnut"));
}

}  // namespace
