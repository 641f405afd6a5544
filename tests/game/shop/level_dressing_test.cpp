// The shop's dressing on the player's bride in a level scene, joined to her
// outfit: the body under a picked-up wedding dress keeps the shop's skin
// tone, whether the tone was equipped from the save file or put on later.
#include <cstdlib>

#include "game/art/models/bride.h"
#include "game/art/models/hair_templates.h"
#include "game/persistence/data_manager.h"
#include "game/pickups/clothes_organizer.h"
#include "game/pickups/pickable_object.h"
#include "game/scenes/scene_parts.h"
#include "game/shop/shop_content.h"
#include "game/shop/shop_model_manager.h"
#include "game/shop/shop_system.h"
#include "platform/render/material.h"
#include "platform/render/scene_renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "tests/game/level_fixture.h"
#include "tests/game/shop/shipped_shop_content.h"

using namespace game;
using namespace game::testing;

namespace {

struct LevelDressingTest : GameTest {
    LevelDressingTest() { UseShippedShopContent(); }
    void Build() {
        LevelFile file;
        scene = BuildSceneFrom(world, "test.json", LevelJson(), file);
        for (ClothesOrganizer* c : world.FindObjectsOfType<ClothesOrganizer>())
            if (!c->isBot) outfit = c;
        manager = world.FindObjectOfType<ShopModelManager>();
        shop = DataManager::Instance() ? DataManager::Instance()->shopSystem : nullptr;
    }
    // The body's skin slots once she has picked up her wedding dress.
    void ExpectClippedBodyIn(const ShopItem& tone) {
        ASSERT_NE(outfit, nullptr);
        outfit->SetClothes(kWeddingDress);
        const auto& slots = outfit->bodyClipped->sharedMaterials();
        ASSERT_GE(slots.size(), 2u);
        EXPECT_EQ(slots[0], outfit->clippedMat) << "under the dress: the clipped skin";
        EXPECT_EQ(slots[0]->name, "BodyClipped");
        EXPECT_EQ(slots[0]->color, tone.skinMaterial->color) << "legs and torso";
        EXPECT_EQ(slots[1], tone.skinMaterial) << "arms and head";
    }
    LevelScene scene;
    ClothesOrganizer* outfit = nullptr;
    ShopModelManager* manager = nullptr;
    ShopSystem* shop = nullptr;
};

TEST_F(LevelDressingTest, TheToneEquippedFromTheSaveFileStaysUnderTheDress) {
    // The six skin tones, the darkest selected; the rest of the catalogue
    // keeps its delivered values.
    ASSERT_TRUE(
        engine::Files::WriteAllText(
            engine::DataFolder::FilePath("ShopSystemData.txt"),
            R"({"shopItems":[{"itemName":"Light","isBought":true},{"itemName":"Fair"},{"itemName":"Medium"},)"
            R"({"itemName":"Tan"},{"itemName":"Brown"},{"itemName":"Dark","isSelected":true,"isBought":true}]})")
            .ok());
    Build();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->currentSkinTone->itemName, "Dark");
    ExpectClippedBodyIn(*shop->currentSkinTone);
}

TEST_F(LevelDressingTest, AToneChangedInTheShopReachesTheBodyUnderTheDress) {
    Build();
    ASSERT_NE(shop, nullptr);
    const ShopItem& brown = *shop->FindByName("Brown");
    manager->SetSkinTone(brown);
    ExpectClippedBodyIn(brown);
}

}  // namespace
