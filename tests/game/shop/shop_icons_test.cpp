// The shop's item icons: drawn once and kept, a few a frame within a
// budget, by whoever the scene names; and the studio's pictures of the real
// bride in the shipped catalogue, one of each kind.
#include "game/shop/shop_icons.h"

#include <cstdlib>
#include <map>

#include "game/art/models/hair_templates.h"
#include "game/persistence/data_manager.h"
#include "game/scenes/bride_dressing.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/services_prefab.h"
#include "game/scenes/shop_icon_studio.h"
#include "game/shop/shop_content.h"
#include "game/shop/shop_model_manager.h"
#include "game/shop/shop_system.h"
#include "platform/render/offscreen_context.h"
#include "platform/render/renderer.h"
#include "platform/render/spawn_model.h"
#include "platform/ui/sprite.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shop/shipped_shop_content.h"

using namespace game;
using namespace game::testing;

namespace {

std::shared_ptr<engine::Image> Picture(int side) {
    auto img = std::make_shared<engine::Image>();
    img->width = img->height = side;
    img->rgba.assign(static_cast<size_t>(side) * side * 4, 255);
    return img;
}

// A catalogue of three items and a painter that counts what it is asked.
struct IconCacheTest : GameTest {
    IconCacheTest() {
        for (const char* name : {"A", "B", "C"}) {
            ShopItem item;
            item.itemName = name;
            shop.shopSystemData.shopItems.push_back(item);
        }
    }
    ~IconCacheTest() override { ShopIcons::ClearPainter(this); }
    void CountingPainter(bool draws = true) {
        ShopIcons::SetPainter(
            [this, draws](const ShopItem& item) {
                ++asked[item.itemName];
                return draws ? Picture(4) : nullptr;
            },
            this);
    }
    ShopItem& Item(size_t i) { return shop.shopSystemData.shopItems[i]; }
    ShopSystem shop;
    std::map<std::string, int> asked;
};

TEST_F(IconCacheTest, AnIconIsDrawnOnceAndKeptInTheItem) {
    EXPECT_EQ(ShopIcons::IconFor(Item(0)), nullptr) << "no painter: no icon";
    CountingPainter();
    auto icon = ShopIcons::IconFor(Item(0));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Item(0).itemIcon, icon);
    EXPECT_EQ(icon->width(), 4);
    EXPECT_EQ(ShopIcons::IconFor(Item(0)), icon);
    EXPECT_EQ(asked["A"], 1);
    // Kept when the painter goes with its scene.
    ShopIcons::ClearPainter(this);
    EXPECT_EQ(ShopIcons::IconFor(Item(0)), icon);
}

TEST_F(IconCacheTest, NothingDrawnWhenNothingRenders) {
    CountingPainter(false);
    EXPECT_EQ(ShopIcons::IconFor(Item(1)), nullptr);
    EXPECT_EQ(Item(1).itemIcon, nullptr);
    // The missing ones are not asked for again and again in one call.
    EXPECT_TRUE(ShopIcons::DrawMissing(shop, 1.0));
    EXPECT_EQ(asked["A"], 1);
    EXPECT_EQ(asked["C"], 0);
}

TEST_F(IconCacheTest, MissingIconsAreDrawnInCatalogueOrderWithinTheBudget) {
    CountingPainter();
    Item(1).itemIcon = engine::Sprite::FromImage(Picture(2));  // already has one
    // A spent budget still draws one a call, so the list always moves on.
    EXPECT_FALSE(ShopIcons::DrawMissing(shop, 0));
    EXPECT_NE(Item(0).itemIcon, nullptr);
    EXPECT_EQ(Item(2).itemIcon, nullptr);
    EXPECT_TRUE(ShopIcons::DrawMissing(shop, 0));
    EXPECT_NE(Item(2).itemIcon, nullptr);
    EXPECT_EQ(asked, (std::map<std::string, int>{{"A", 1}, {"C", 1}}));
    EXPECT_TRUE(ShopIcons::DrawMissing(shop, 0));
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(IconCacheTest, OnlyThePainterOwnerClearsIt) {
    CountingPainter();
    int other = 0;
    ShopIcons::ClearPainter(&other);
    EXPECT_TRUE(ShopIcons::HasPainter());
    ShopIcons::ClearPainter(this);
    EXPECT_FALSE(ShopIcons::HasPainter());
}

// The studio on the shipped catalogue, drawn through a real renderer.
struct StudioTest : GameTest {
    StudioTest() { UseShippedShopContent(); }
    void SetUp() override {
        ASSERT_TRUE(context.Open({64, 64})) << "no EGL surfaceless context";
        ASSERT_TRUE(renderer.Init());
        world.BeginBuild();
        BuildServices();
        bride = scene_parts::SpawnBride();
        manager = DressFromShop(bride);
        world.EndBuild();
        shop = DataManager::Instance()->shopSystem;
        ASSERT_NE(shop, nullptr);
    }
    engine::OffscreenContext context;
    engine::Renderer renderer;
    engine::GameObject* bride = nullptr;
    ShopModelManager* manager = nullptr;
    ShopSystem* shop = nullptr;
};

std::array<uint8_t, 4> At(const engine::Image& img, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

// The mean colour of the covered pixels and the share covered.
struct Coverage {
    float r = 0, g = 0, b = 0, covered = 0;
};
Coverage Cover(const engine::Image& img) {
    Coverage c;
    double sum[3] = {0, 0, 0}, weight = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            auto p = At(img, x, y);
            const double a = p[3] / 255.0;
            for (int k = 0; k < 3; ++k) sum[k] += p[k] * a;
            weight += a;
        }
    if (weight > 0) c.r = sum[0] / weight, c.g = sum[1] / weight, c.b = sum[2] / weight;
    c.covered = static_cast<float>(weight / (img.width * img.height));
    return c;
}

TEST_F(StudioTest, EachKindIsFramedOnASeeThroughBackground) {
    ShopIconStudio studio(*shop);
    EXPECT_EQ(&engine::World::Current(), &world) << "the studio's world is not left current";
    for (const char* name : {"Tan", "Ivory Mermaid", "Golden Bun"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<engine::Image> icon = studio.Draw(*shop->FindByName(name), 64);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(&engine::World::Current(), &world);
        ASSERT_EQ(icon->width, 64);
        ASSERT_EQ(icon->height, 64);
        EXPECT_EQ(At(*icon, 0, 0)[3], 0);
        EXPECT_EQ(At(*icon, 63, 0)[3], 0);
        // The bride fills a good part of it, her middle opaque.
        const Coverage c = Cover(*icon);
        EXPECT_GT(c.covered, 0.12f);
        EXPECT_LT(c.covered, 0.8f);
        EXPECT_EQ(At(*icon, 32, 32)[3], 255);
    }
    // The level's own bride is untouched by the studio's dressing.
    EXPECT_EQ(manager->currentHairObject->name, "Hair.LongStraight");
}

TEST_F(StudioTest, ItemsOfAKindGiveDifferentPictures) {
    ShopIconStudio studio(*shop);
    // Skin tones from light to dark darken the picture step by step; two
    // hair colours differ where the hair is.
    float last = 1e9f;
    for (const char* name : {"Light", "Medium", "Dark"}) {
        const Coverage c = Cover(*studio.Draw(*shop->FindByName(name), 48));
        const float brightness = c.r + c.g + c.b;
        EXPECT_LT(brightness, last) << name;
        last = brightness;
    }
    const Coverage golden = Cover(*studio.Draw(*shop->FindByName("Golden Bun"), 48));
    const Coverage raven = Cover(*studio.Draw(*shop->FindByName("Raven Bob"), 48));
    EXPECT_GT(golden.r + golden.g + golden.b, raven.r + raven.g + raven.b + 60);
}

TEST_F(StudioTest, TheBakerFillsEveryIconAcrossFramesAndLeavesNoPainter) {
    {
        engine::CurrentWorldScope building(world);
        auto* baker = bride->AddComponent<ShopIconBaker>();
        baker->bride = manager;
        baker->waitFrames = 2;
    }
    EXPECT_TRUE(ShopIcons::HasPainter());
    Frames(2);
    EXPECT_EQ(shop->shopSystemData.shopItems.front().itemIcon, nullptr) << "nothing before the first frames";
    int frames = 0;
    auto missing = [&] {
        int n = 0;
        for (const ShopItem& item : shop->shopSystemData.shopItems) n += !item.itemIcon;
        return n;
    };
    while (missing() > 0 && frames < 200) Frames(1), ++frames;
    EXPECT_EQ(missing(), 0);
    EXPECT_GT(frames, 1) << "drawn across frames, not in one";
    world.Destroy(bride);
    Frames(1);
    EXPECT_FALSE(ShopIcons::HasPainter());
}

}  // namespace
