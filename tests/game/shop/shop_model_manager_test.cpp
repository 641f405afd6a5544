// The shop's dressing on a real bride model with the shipped catalogue:
// which models are shown, which materials sit in which slots, and what the
// outfit is told.
#include "game/shop/shop_model_manager.h"

#include <cstdlib>

#include "game/art/models/bride.h"
#include "game/art/models/hair_templates.h"
#include "game/persistence/data_manager.h"
#include "game/scenes/bride_dressing.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/services_prefab.h"
#include "game/shop/shop_content.h"
#include "game/shop/shop_system.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/spawn_model.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shop/shipped_shop_content.h"
#include "tests/platform/core/log_has.h"

using namespace game;
using namespace game::testing;
namespace parts = engine::BrideParts;

namespace {

// Dresses a real bride from the shop and checks the result on her model parts. Build makes the
// services, the bride and her ShopModelManager, and puts a recorder in place of the outfit's
// listener; Wear changes only the shop's records, and CollectDress, SetHair or SetSkinTone then
// brings the change onto the model. Part, Renderer and Hairs look things up on the bride afresh at
// each call, so they show her state at that moment. Build must come first, since the helpers use
// the pointers it fills.
struct DressingTest : GameTest {
    DressingTest() { UseShippedShopContent(); }

    // The services and one bride, built as a level scene builds them.
    void Build() {
        world.BeginBuild();
        BuildServices();
        bride = scene_parts::SpawnBride();
        manager = DressFromShop(bride);
        // Assigning replaces any listener set while dressing, so from here on the dress and torn
        // colour are recorded in the fixture for the tests to compare.
        manager->dressChanged = [this](engine::GameObject* dress, engine::Color torn) {
            outfitDress = dress;
            tornColor = torn;
        };
        world.EndBuild();
        // The shop is the one held by the DataManager, so Wear edits the same records that the
        // manager dresses her from.
        shop = DataManager::Instance()->shopSystem;
    }
    engine::GameObject* Part(const char* name) const { return scene_parts::FindBelow(bride, name); }
    engine::SceneRenderer* Renderer(const char* name) const {
        // A missing part gives null here and in Renderer, and the tests use the result directly,
        // so the name must be one the bride model has.
        engine::GameObject* o = Part(name);
        // A piece of her clothes is a model of its own, its mesh on a child.
        return o ? o->GetComponentInChildren<engine::SceneRenderer>(true) : nullptr;
    }
    // The hair models shown on her head (the model's other styles are hidden parts).
    std::vector<engine::GameObject*> Hairs() const {
        // Only direct children of the head whose names begin with Hair are taken. Destroyed ones
        // are skipped because a replaced hair stays in the tree until the frame ends.
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : Part("Head")->transform()->children())
            if (t->gameObject()->name.rfind("Hair", 0) == 0 && !t->gameObject()->destroyed() &&
                t->gameObject()->activeSelf())
                out.push_back(t->gameObject());
        return out;
    }
    void Wear(ShopItem::Type type, const std::string& name) {
        // A reference to the shop's own pointer for this kind, so assigning to it changes what the
        // shop holds as worn.
        ShopItem*& current = shop->Current(type);
        // Has to happen before the pointer moves on, or the old item would keep its flag and two
        // items of a kind would be marked as selected.
        current->isSelected = false;
        // The name must be in the catalogue and of the given type; neither is checked here.
        current = shop->FindByName(name);
        current->isSelected = current->isBought = true;
    }

    engine::GameObject* bride = nullptr;
    ShopModelManager* manager = nullptr;
    ShopSystem* shop = nullptr;
    engine::GameObject* outfitDress = nullptr;
    engine::Color tornColor;
};

// In order of dress id, counted from 0: id 1 is WeddingDress2 and id 3 is WeddingDress4.
const char* const kDresses[] = {parts::WeddingDress1, parts::WeddingDress2, parts::WeddingDress3, parts::WeddingDress4,
                                parts::WeddingDress5};

TEST_F(DressingTest, EnablingTheBrideShowsHairAndSkinAtOnceAndNoWeddingDress) {
    Build();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->currentHair->itemName, "Long Chestnut");
    auto hairs = Hairs();
    ASSERT_EQ(hairs.size(), 1u);
    EXPECT_EQ(hairs[0]->name, "Hair.LongStraight");
    EXPECT_EQ(hairs[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial(), shop->currentHair->hairMaterial);
    EXPECT_EQ(Renderer(parts::Face)->sharedMaterial(), shop->currentSkinTone->faceMaterial);
    // The shop does have a gown equipped at this point, but it stays off her until CollectDress is
    // called.
    for (const char* dress : kDresses) EXPECT_FALSE(Part(dress)->activeSelf()) << dress;
}

TEST_F(DressingTest, PickingUpAWeddingDressShowsTheEquippedOneAndGivesTheOutfitItsColour) {
    Build();
    Wear(ShopItem::Type::WeddingDress, "Lavender Mermaid");
    manager->CollectDress();
    const ShopItem* dress = shop->currentWeddingDress;
    EXPECT_TRUE(Part(parts::WeddingDress2)->activeSelf());
    EXPECT_EQ(Renderer(parts::WeddingDress2)->sharedMaterial(), dress->dressMaterial);
    // Both values arrive through dressChanged, so this also proves that the listener was called
    // with the model actually shown.
    EXPECT_EQ(outfitDress, Part(parts::WeddingDress2));
    EXPECT_EQ(tornColor, dress->dressColor);
    EXPECT_EQ(manager->currentDressID, 1);
}

TEST_F(DressingTest, AnotherDressHidesTheOneShownBefore) {
    Build();
    // Worn one after the other on the same bride: the first shows WeddingDress3, and the second
    // must switch it off while showing WeddingDress4.
    for (const char* name : {"Cathedral Train", "Mint Mini"}) {
        Wear(ShopItem::Type::WeddingDress, name);
        manager->CollectDress();
    }
    EXPECT_TRUE(Part(parts::WeddingDress4)->activeSelf());
    EXPECT_FALSE(Part(parts::WeddingDress3)->activeSelf());
    EXPECT_EQ(Renderer(parts::WeddingDress4)->sharedMaterial(), shop->FindByName("Mint Mini")->dressMaterial);
}

TEST_F(DressingTest, SettingTheSameHairTwiceLeavesOneFreshCopy) {
    Build();
    ShopItem* bob = shop->FindByName("Auburn Bob");
    manager->SetHair(bob->hairTemplate, bob->hairMaterial);
    // Kept for its address alone. The object is gone after the next frame and must not be read
    // then, but since it still existed when the second copy was made, the two addresses cannot be
    // equal.
    engine::GameObject* first = manager->currentHairObject;
    manager->SetHair(bob->hairTemplate, bob->hairMaterial);
    world.Frame(1.0 / 60);  // destroyed objects go at the end of the frame
    auto hairs = Hairs();
    ASSERT_EQ(hairs.size(), 1u);
    EXPECT_NE(hairs[0], first);
    EXPECT_EQ(hairs[0], manager->currentHairObject);
    EXPECT_EQ(hairs[0]->name, "Hair.Bob");
}

TEST_F(DressingTest, ASkinToneChangesTheBodysFirstTwoSlotsAndKeepsTheThird) {
    Build();
    engine::SceneRenderer* body = Renderer(parts::Body);
    ASSERT_EQ(body->sharedMaterials().size(), 3u);
    // A copy of the pointer taken before the change, so the third slot can be compared with what
    // it held earlier.
    auto underwear = body->sharedMaterials()[2];
    const ShopItem& dark = *shop->FindByName("Dark");
    manager->SetSkinTone(dark);
    EXPECT_EQ(body->sharedMaterials()[0], dark.skinMaterial);
    EXPECT_EQ(body->sharedMaterials()[1], dark.skinMaterial);
    EXPECT_EQ(body->sharedMaterials()[2], underwear);
    EXPECT_EQ(Renderer(parts::Face)->sharedMaterial(), dark.faceMaterial);
    // The asset itself, not a copy: a change to it shows on the bride.
    EXPECT_EQ(Renderer(parts::Face)->MaterialForSlot(0), dark.faceMaterial.get());
}

TEST_F(DressingTest, ADressIdPastTheBridesDressesIsIgnoredWithALogLine) {
    Build();
    // A valid dress goes on first, id 3, so there is a shown model and a current id that the
    // refused call could have disturbed.
    Wear(ShopItem::Type::WeddingDress, "Tulle Mini");
    manager->CollectDress();
    // Ids run from 0 to 4, so 9 must change neither the shown model nor currentDressID, and leaves
    // only the log line as its trace.
    manager->SetDress(9, shop->currentWeddingDress->dressMaterial, engine::Color::white());
    EXPECT_TRUE(Part(parts::WeddingDress4)->activeSelf());
    EXPECT_EQ(manager->currentDressID, 3);
    EXPECT_TRUE(engine::testing::LogHas("ShopModelManager: no dress model 9 of 5"));
}

TEST_F(DressingTest, TheSaveFilesAreLoadedOnceWhenTheFirstBrideIsMade) {
    Build();
    EXPECT_TRUE(DataManager::Instance()->isInit);
    // The test asks for no save itself, so both files must come from building the scene.
    EXPECT_TRUE(engine::Files::Exists(engine::DataFolder::FilePath("ShopSystemData.txt")));
    EXPECT_TRUE(engine::Files::Exists(engine::DataFolder::FilePath("UnlockedSystemData.txt")));
}

}  // namespace
