// How the shop screen lays a catalogue into its paged lists: price order
// with ties in catalogue order, nine tiles a page, one dot per page, and the
// badges each tile starts with. A screen over a hand-made catalogue, no bride.
#include <string>

#include "game/art/ui/ui_art.h"
#include "game/scenes/shop_screen_parts.h"
#include "game/shop/page_section.h"
#include "game/shop/page_swiper.h"
#include "game/shop/shop_system.h"
#include "game/shop/ui_shop_item.h"
#include "game/shop/ui_shop_system.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "tests/game/game_fixture.h"

using namespace game;
using namespace game::testing;
using Type = ShopItem::Type;
using Usage = ShopItem::UsageType;

namespace {

// Builds a bare shop screen in the current world and reads the resulting pages, dots and tiles
// back from the scene tree. The Build that takes a number makes up a catalogue and hands it to the
// Build that takes items, which creates the ShopSystem, wires a UIShopSystem with its templates,
// badge sprites and three lists, and runs one frame. The shop and ui pointers belong to the latest
// Build and are valid only while its world lives, so a test must build before it reads anything.
struct ListsTest : GameTest {
    ShopSystem* shop = nullptr;
    UIShopSystem* ui = nullptr;

    // `hair` hair items priced by the function, plus one of each other kind.
    template <class Price>
    void Build(int hair, Price price) {
        // These two come ahead of the hair in the catalogue but land in lists of their own, so
        // they never count towards the hair pages.
        std::vector<ShopItem> items{Item("Light", Type::SkinTone, 0), Item("Gown", Type::WeddingDress, 0)};
        for (int i = 0; i < hair; ++i) items.push_back(Item("Hair" + std::to_string(i), Type::Hair, price(i)));
        // Only the free tone and gown start owned and worn. Hair is excluded by type because a
        // price function may return 0, as it does for the first hair in the page distance test.
        for (ShopItem& item : items) item.isBought = item.isSelected = item.price == 0 && item.type != Type::Hair;
        Build(std::move(items));
    }
    void Build(std::vector<ShopItem> items) {
        // Taken from Current and not from the fixture, so a test can put a fresh world in place
        // before it builds. The local name hides the fixture's world for the rest of the method.
        engine::World& world = engine::World::Current();
        world.BeginBuild();
        shop = world.CreateObject("Catalogue")->AddComponent<ShopSystem>();
        // The items move into the shop before the screen is given it; from here on the tiles'
        // shopItem pointers can be compared by name with this catalogue.
        shop->shopSystemData.shopItems = std::move(items);
        ui = world.CreateObject("UIShopSystem")->AddComponent<UIShopSystem>();
        ui->shopSystem = shop;
        ui->pageTemplate = ShopPageTemplate();
        ui->tileTemplate = ShopTileTemplate();
        ui->selectedSprite = engine::UIArt::BadgeSelected();
        ui->boughtSprite = engine::UIArt::BadgeBought();
        ui->rewardedSprite = engine::UIArt::BadgeRewarded();
        ui->unlockableSprite = engine::UIArt::BadgeLocked();
        // Goes over the addresses of the screen's own list pointers, so one loop body both creates
        // each list and stores it in the right field. Each list gets its own row and its own dots,
        // and shares neither with another tab.
        for (PageSwiper** list :
             {&ui->hairViewPortTransform, &ui->dressViewPortTransform, &ui->skinToneViewPortTransform}) {
            engine::GameObject* row = world.CreateObject("List");
            row->AddComponent<engine::RectTransform>();
            *list = row->AddComponent<PageSwiper>();
            engine::GameObject* dots = world.CreateObject("Dots");
            dots->AddComponent<engine::RectTransform>();
            (*list)->pageSectionControl = dots->AddComponent<PageSectionControl>();
            (*list)->pageSectionControl->pageSectionTemplate = ShopDotTemplate();
        }
        world.EndBuild();
        // The tests look at the lists right after Build returns, so the frame has to run in here.
        world.Frame(1.0 / 60);
    }
    static ShopItem Item(const std::string& name, Type type, int price, Usage usage = Usage::Normal) {
        ShopItem item;
        item.itemName = name;
        item.type = type;
        item.price = price;
        item.usageType = usage;
        return item;
    }
    // The names on each page of the hair list, page by page.
    std::vector<std::vector<std::string>> HairPages() const {
        std::vector<std::vector<std::string>> pages;
        for (engine::Transform* page : ui->hairViewPortTransform->transform()->children()) {
            // Added before the page's children are looked at, so a page without tiles shows up as
            // an empty entry and is not lost from the count.
            pages.emplace_back();
            for (engine::Transform* tile : page->children())
                if (auto* t = tile->gameObject()->GetComponent<ShopSystemUIItem>())
                    pages.back().push_back(t->shopItem->itemName);
        }
        return pages;
    }
};

TEST_F(ListsTest, PagesHoldNineTilesEachAndTheListGetsOneDotPerPage) {
    struct Case {
        int items;
        std::vector<size_t> pages;
    };
    // The sizes sit around the page limit: 9 and 18 fill their pages exactly and must not leave an
    // empty one behind, 10 spills a single tile onto a second page, and 20 splits into 9 + 9 + 2.
    for (const Case& c : {Case{20, {9, 9, 2}}, Case{9, {9}}, Case{10, {9, 1}}, Case{18, {9, 9}}, Case{1, {1}}}) {
        engine::World fresh;  // the current world while it lives
        // Prices rise with the index, so sorting leaves the items in catalogue order and only the
        // paging is tested.
        Build(c.items, [](int i) { return 100 + i; });
        std::vector<size_t> sizes;
        for (const auto& page : HairPages()) sizes.push_back(page.size());
        EXPECT_EQ(sizes, c.pages) << c.items << " items";
        EXPECT_EQ(ui->hairViewPortTransform->totalPages, static_cast<int>(c.pages.size())) << c.items;
        EXPECT_EQ(ui->hairViewPortTransform->pageSectionControl->pageSections.size(), c.pages.size()) << c.items;
        // The build's cursors are back at rest.
        EXPECT_EQ(ui->currentIndex + ui->bolum + ui->kalan + ui->sayfa, 0);
    }
}

TEST_F(ListsTest, PagesStandOneReferenceWidthApart) {
    Build(20, [](int i) { return i; });
    std::vector<float> xs;
    for (engine::Transform* page : ui->hairViewPortTransform->transform()->children())
        xs.push_back(page->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x);
    // Page n stands at n times 1080, so the 20 items on three pages give 0, 1080 and 2160.
    EXPECT_EQ(xs, (std::vector<float>{0, 1080, 2160}));
}

TEST_F(ListsTest, TilesGoByPriceAndEqualPricesKeepCatalogueOrder) {
    // Prices 300, 100, 200, 100, 300, 100: the 100s, the 200, then the 300s, each in catalogue order.
    const int prices[] = {300, 100, 200, 100, 300, 100};
    Build(6, [&](int i) { return prices[i]; });
    auto pages = HairPages();
    ASSERT_EQ(pages.size(), 1u);
    // Hair1, Hair3 and Hair5 all cost 100, so a sort that is not stable could swap them and fail
    // here.
    EXPECT_EQ(pages[0], (std::vector<std::string>{"Hair1", "Hair3", "Hair5", "Hair2", "Hair0", "Hair4"}));
}

TEST_F(ListsTest, TilesStartWithTheBadgeOfTheirItemsState) {
    // One item in each state.
    std::vector<ShopItem> items{Item("Worn", Type::Hair, 0), Item("Owned", Type::Hair, 10),
                                Item("ForSale", Type::Hair, 20), Item("Video", Type::Hair, 30, Usage::Rewarding),
                                Item("Locked", Type::Hair, 40, Usage::Unlockable)};
    // Worn needs both flags; Owned below gets isBought alone, which is what separates the two
    // badges.
    items[0].isBought = items[0].isSelected = true;
    items[1].isBought = true;
    Build(std::move(items));

    struct Expect {
        const char* name;
        engine::SpritePtr badge;  // null: hidden
        bool priceShown;
    };
    // Filled after Build because it copies the badge sprites from the screen, which does not exist
    // before. Of the five states, only an unowned item of normal usage shows its price.
    const Expect table[] = {{"Worn", ui->selectedSprite, false},
                            {"Owned", ui->boughtSprite, false},
                            {"ForSale", nullptr, true},
                            {"Video", ui->rewardedSprite, false},
                            {"Locked", ui->unlockableSprite, false}};
    // This catalogue holds hair alone, with no tone or gown added, so the screen's whole tile list
    // is exactly these five.
    ASSERT_EQ(ui->shopItemList.size(), 5u);
    for (const Expect& e : table) {
        ShopSystemUIItem* tile = nullptr;
        for (ShopSystemUIItem* t : ui->shopItemList)
            if (t->shopItem->itemName == e.name) tile = t;
        ASSERT_NE(tile, nullptr) << e.name;
        EXPECT_EQ(tile->gameObject()->name, std::string("ShopItem_") + e.name);
        const bool shown = tile->usageTypeImage->gameObject()->activeSelf();
        EXPECT_EQ(shown, e.badge != nullptr) << e.name;
        if (e.badge) EXPECT_EQ(tile->usageTypeImage->sprite, e.badge) << e.name;
        // The price is hidden by switching off the object that holds the text, so the text's
        // parent is asked and not the text itself.
        EXPECT_EQ(tile->priceText->transform()->parent()->gameObject()->activeSelf(), e.priceShown) << e.name;
    }
    // The item stored as selected becomes both the list's default and its current choice before
    // anything is tapped.
    EXPECT_EQ(ui->defaultHair->shopItem->itemName, "Worn");
    EXPECT_EQ(ui->selectedHair, ui->defaultHair);
}

}  // namespace
