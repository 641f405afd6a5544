// The shop screen in a level scene with the shipped catalogue: the shop
// button's introduction, opening and closing the stage, buying, equipping
// and claiming.
#include "platform/ui/canvas.h"
#include "tests/game/shop/shop_screen_fixture.h"

using namespace game;
using namespace game::testing;
using Type = ShopItem::Type;
using Usage = ShopItem::UsageType;

namespace {

// Plays the shop as a player would and compares what is visible, the live item flags, the wallet
// and what was stored. Most tests call Start with a wallet, then Open, then Tap a tile and Press
// the button that tile brings up; each step needs the one before it. The introduction test instead
// builds a new scene for each wallet, since the button's state is settled as a scene starts. The
// claim tests repeat one purchase by video under three ad outcomes.
TEST_F(ShopScreenTest, TheShopButtonIsIntroducedAtTheFirstStartWith150) {
    struct Case {
        int wallet;
        bool introduced;
        bool shown;
        bool storedAfter;
    };
    // The limit of 150 is inclusive, and it counts only until the introduction is stored. The last
    // two rows have the key already, so the button shows even with 0 or 149 diamonds.
    const Case table[] = {{149, false, false, false},
                          {150, false, true, true},
                          {151, false, true, true},
                          {0, true, true, true},
                          {149, true, true, true}};
    for (const Case& c : table) {
        // Each row must begin without the key an earlier row stored. Otherwise the row with 151
        // would show the button because of the key and prove nothing about the wallet.
        ResetRunState();
        engine::World fresh;
        engine::StoredSettings& stored = engine::StoredSettings::Shared();
        stored.SetInt("diamondCount", c.wallet);
        if (c.introduced) stored.SetInt("ShopTut", 0);
        LevelFile f;
        BuildSceneFrom(fresh, "test.json", LevelJson(), f);
        fresh.Frame(1.0 / 60);
        fresh.Frame(1.0 / 60);
        EXPECT_EQ(FindPressableButton(fresh, screen_names::kShopButton) != nullptr, c.shown) << c.wallet;
        EXPECT_EQ(stored.HasKey("ShopTut"), c.storedAfter) << c.wallet;
        // The fallback of -1 tells a stored 0 from a missing value.
        if (c.storedAfter) EXPECT_EQ(stored.GetInt("ShopTut", -1), 0) << c.wallet;
    }
}

TEST_F(ShopScreenTest, OpeningPutsTheBrideOnTheStageBehindItsOwnCamera) {
    Start(500);
    ControllerPlayer* player = scene.runners.player;
    engine::Camera* follow = scene.runners.followCam->GetComponent<engine::Camera>();
    // Taken before opening, because the shop moves her to the stage and closing must bring her
    // back to exactly this point.
    const engine::Vector3 home = player->transform()->position();
    EXPECT_FALSE(Shown(shop_names::kStage));
    Open();
    EXPECT_TRUE(Shown(shop_names::kCanvas));
    EXPECT_TRUE(Shown(shop_names::kStage));
    EXPECT_FALSE(Shown("GameUI"));
    EXPECT_FALSE(follow->enabled());
    EXPECT_FALSE(player->cc->enabled());
    EXPECT_EQ(engine::Camera::main()->gameObject()->name, shop_names::kStageCamera);
    EXPECT_LT(engine::Vector3::Distance(player->transform()->position(),
                                        controller()->shopObject->modelTransform->position()),
              0.5f);  // she turns on the stage; her feet stay on its middle
    // The equipped dress shows on the stage.
    EXPECT_TRUE(DressModel(Item("Classic Ball Gown")->dressID)->activeSelf());

    EXPECT_TRUE(Press(shop_names::kCloseButton));
    // The checks come a frame after the press, so they also cover what closing leaves to the next
    // frame.
    Frames(1);
    EXPECT_FALSE(Shown(shop_names::kCanvas));
    EXPECT_FALSE(Shown(shop_names::kStage));
    EXPECT_TRUE(Shown("GameUI"));
    EXPECT_TRUE(follow->enabled());
    EXPECT_TRUE(player->cc->enabled());
    EXPECT_EQ(player->transform()->position(), home);
    EXPECT_EQ(player->transform()->localRotation, player->defaultRot);
    // Once per level scene: the button stays hidden.
    EXPECT_EQ(FindPressableButton(world, screen_names::kShopButton), nullptr);
    // Calls the controller directly, past the hidden button, so the rule of one visit per scene
    // must hold in the controller as well.
    controller()->OpenShop();
    EXPECT_FALSE(Shown(shop_names::kCanvas));
}

TEST_F(ShopScreenTest, AWalletOfExactlyThePriceBuysTheItemAndLeavesNothing) {
    Start(200);  // "Golden Bun" costs 200
    Open();
    Tap("Golden Bun");
    EXPECT_TRUE(Shown(shop_names::kBuyButton));
    EXPECT_TRUE(Press(shop_names::kBuyButton));
    EXPECT_EQ(Wallet(), 0);
    // The live wallet and the stored one are read separately, since a purchase that changed just
    // one of them would come undone or reappear at the next start.
    EXPECT_EQ(StoredWallet(), 0);
    ShopItem* bun = Item("Golden Bun");
    EXPECT_TRUE(bun->isBought && bun->isSelected);
    EXPECT_FALSE(Item("Long Chestnut")->isSelected);
    EXPECT_EQ(shop()->currentHair, bun);
    // The badges moved: the bought item is worn, the one before is owned.
    EXPECT_EQ(Tile("Golden Bun")->usageTypeImage->sprite, ui()->selectedSprite);
    EXPECT_EQ(Tile("Long Chestnut")->usageTypeImage->sprite, ui()->boughtSprite);
    EXPECT_EQ(ui()->defaultHair, Tile("Golden Bun"));
    // An item that is owned and worn offers neither action.
    EXPECT_FALSE(Shown(shop_names::kBuyButton));
    EXPECT_FALSE(Shown(shop_names::kEquipButton));
    EXPECT_TRUE(StoredAs("Golden Bun", true, true));
    EXPECT_TRUE(StoredAs("Long Chestnut", true, false));
    auto bought = Events("item_bought");
    ASSERT_EQ(bought.size(), 1u);
    // The parameter's key ends in a colon and a space, and the lookup has to match it to the
    // character.
    EXPECT_EQ(bought[0].Find("params")->Find("item_name: ")->stringValue(), "Golden Bun");
    // The counter runs down to the new total.
    Seconds(1);
    // The wallet is 0 right after the press, but the label counts down to it, so the text is read
    // a second later.
    EXPECT_EQ(ui()->diamondText->text, "0");
}

TEST_F(ShopScreenTest, TooFewDiamondsReplayTheNoticeAndChangeNothing) {
    // One diamond short of the price of 200. The buy button still shows and takes the press; the
    // refusal comes after it.
    Start(199);
    Open();
    // Read after opening, so the later comparison covers just the tap and the refused purchase.
    const std::string before = ShopFile();
    Tap("Golden Bun");
    EXPECT_TRUE(Press(shop_names::kBuyButton));
    EXPECT_TRUE(Shown(shop_names::kEnoughGem));
    EXPECT_EQ(Wallet(), 199);
    EXPECT_EQ(StoredWallet(), 199);
    EXPECT_FALSE(Item("Golden Bun")->isBought);
    EXPECT_EQ(ShopFile(), before);
    EXPECT_TRUE(Events("item_bought").empty());
}

TEST_F(ShopScreenTest, EquippingAnOwnedItemSavesAndMovesTheBadge) {
    Start(0);
    // Ownership is set by hand before opening, which leaves the purchase out of the test. With a
    // wallet of 0, equipping also has to be free.
    Item("Raven Bob")->isBought = true;
    Open();
    Tap("Raven Bob");
    EXPECT_TRUE(Shown(shop_names::kEquipButton));
    EXPECT_FALSE(Shown(shop_names::kBuyButton));
    EXPECT_TRUE(Press(shop_names::kEquipButton));
    EXPECT_EQ(shop()->currentHair, Item("Raven Bob"));
    EXPECT_TRUE(StoredAs("Raven Bob", true, true));
    EXPECT_TRUE(StoredAs("Long Chestnut", true, false));
    EXPECT_EQ(Tile("Raven Bob")->usageTypeImage->sprite, ui()->selectedSprite);
    EXPECT_EQ(Tile("Long Chestnut")->usageTypeImage->sprite, ui()->boughtSprite);
    EXPECT_FALSE(Shown(shop_names::kEquipButton));
}

// The shop's pieces on portrait screens from squat to tall: each on the
// screen, none over another (the notice stands over the buy button it
// answers; the action buttons share one place).
TEST_F(ShopScreenTest, TheShopsPiecesStayApartOnEveryPortraitScreen) {
    Start(500);
    Open();
    Tap("Golden Bun");  // the buy button shows
    engine::GameObject* canvas = scene.shop.canvas;
    const char* pieces[] = {shop_names::kCloseButton, "ShopTitle", "ShopDiamonds", shop_names::kBuyButton, "ShopPanel"};
    struct Size {
        int width, height;
    };
    for (Size size : {Size{1080, 1920}, Size{540, 960}, Size{1440, 1920}, Size{1080, 2340}}) {
        // The same canvas is laid out anew for each size, so the boxes below must be read after
        // this call.
        canvas->GetComponent<engine::Canvas>()->Layout(size.width, size.height);
        std::vector<engine::Rect> boxes;
        for (const char* name : pieces) {
            engine::Transform* t = canvas->transform()->Find(name);
            ASSERT_NE(t, nullptr) << name;
            auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
            // Both corners go through the transform to the screen, so the box includes the canvas
            // scale and can be compared with the size in pixels.
            const engine::Vector2 a = rt->localToScreen().Apply(rt->rect().min());
            const engine::Vector2 b = rt->localToScreen().Apply(rt->rect().max());
            boxes.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            const engine::Rect& r = boxes[i];
            // The panel runs past the bottom and the sides on purpose: only its top counts.
            if (std::string(pieces[i]) != "ShopPanel")
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= size.width && r.yMax() <= size.height)
                    << pieces[i] << " leaves " << size.width << "x" << size.height;
            // Starting at i + 1 takes each pair once, which makes ten pairs of the five pieces for
            // each size.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const engine::Rect& o = boxes[j];
                // The comparisons are strict, so pieces that merely touch do not overlap: a box
                // ending at x = 100 and one starting at 100 are apart.
                const bool overlap = r.x < o.xMax() && o.x < r.xMax() && r.y < o.yMax() && o.y < r.yMax();
                EXPECT_FALSE(overlap) << pieces[i] << " covers " << pieces[j] << " at " << size.width << "x"
                                      << size.height;
            }
        }
    }
}

// How the ads behave in a run, and whether the claimed item should then be the player's.
struct ClaimCase {
    engine::AdMode ads;
    bool granted;
};

struct ShopClaimTest : ShopScreenTest, ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ShopClaimTest, AClaimIsGrantedOnlyByAVideoThatPaysOut) {
    const ClaimCase c = GetParam();
    // With no diamonds in the wallet, the item can come from the video alone.
    Start(0, true, c.ads);
    Open();
    EXPECT_TRUE(Press(shop_names::kDressTab));
    Tap("Tulle Mini");  // a video item
    EXPECT_TRUE(Shown(shop_names::kClaimButton));
    EXPECT_FALSE(Shown(shop_names::kBuyButton));
    EXPECT_TRUE(Press(shop_names::kClaimButton));
    // Leaves time for the video to end and its result to reach the shop.
    Seconds(2);
    ShopItem* mini = Item("Tulle Mini");
    EXPECT_EQ(mini->isBought, c.granted);
    // A granted item becomes an ordinary owned one. After a refusal it stays a video item and
    // keeps its claim button, so the player can try again.
    EXPECT_EQ(mini->usageType, c.granted ? Usage::Normal : Usage::Rewarding);
    EXPECT_EQ(shop()->currentWeddingDress == mini, c.granted);
    if (c.granted) {
        EXPECT_TRUE(StoredAs("Tulle Mini", true, true));
    }
    auto rv = Events("item_rv");
    // Must stop the test on a wrong count, because the next check reads the first event.
    ASSERT_EQ(rv.size(), c.granted ? 1u : 0u);
    if (c.granted) {
        EXPECT_EQ(rv[0].Find("params")->Find("dress")->stringValue(), "Tulle Mini");
    }
    EXPECT_EQ(Shown(shop_names::kClaimButton), !c.granted);
    EXPECT_EQ(Wallet(), 0);
}

// Having no video to show and closing it early both count as no payout.
INSTANTIATE_TEST_SUITE_P(Videos, ShopClaimTest,
                         ::testing::Values(ClaimCase{engine::AdMode::Fill, true},
                                           ClaimCase{engine::AdMode::NoFill, false},
                                           ClaimCase{engine::AdMode::Close, false}));

}  // namespace
