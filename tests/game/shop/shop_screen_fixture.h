// A level scene with the shipped shop catalogue, its services running (the
// rewarded videos end as `ads` says), and helpers to press the shop's
// buttons and tiles by name and to read the wallet and the shop file.
#pragma once

#include <cstdlib>
#include <memory>

#include "game/app/ui_press.h"
#include "game/art/models/bride.h"
#include "game/art/models/hair_templates.h"
#include "game/camera/simple_follow_cam.h"
#include "game/flow/touch_down.h"
#include "game/persistence/data_manager.h"
#include "game/pickups/clothes_organizer.h"
#include "game/pickups/item_collector.h"
#include "game/runners/controller_player.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/shop_screen.h"
#include "game/scenes/shop_screen_controller.h"
#include "game/shop/shop_content.h"
#include "game/shop/shop_model_manager.h"
#include "game/shop/shop_object.h"
#include "game/shop/shop_system.h"
#include "game/shop/ui_shop_item.h"
#include "game/shop/ui_shop_system.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/sdk/sdk_services.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "tests/game/level_fixture.h"
#include "tests/game/shop/shipped_shop_content.h"

namespace game::testing {

// Runs a complete level scene with a shop and lets tests work it as a player would, through button
// names, while reading the outcome from the live scene and from storage. Start writes the stored
// settings, adds the SDK services to the world and builds the scene; Open then brings up the shop,
// and Tap and Press act on it. Call Start once and before any other helper, because they all read
// the scene or the services it creates. Wallet and Item show the running game's state,
// StoredWallet and StoredAs what has been saved.
struct ShopScreenTest : GameTest {
    ShopScreenTest() { UseShippedShopContent(); }
    ~ShopScreenTest() override {
        // The world keeps a plain pointer to the module, and this struct's members are destroyed
        // before its base, so the module must be taken out before sdk frees it. It is null if the
        // test never called Start.
        if (sdk) world.RemoveModule(sdk.get());
    }

    // A level scene started with `wallet` stored diamonds; the shop already
    // introduced unless `introduced` is false.
    void Start(int wallet, bool introduced = true, engine::AdMode ads = engine::AdMode::Fill) {
        engine::StoredSettings& stored = engine::StoredSettings::Shared();
        // Written before the scene is built, so that the wallet it starts with is this amount.
        stored.SetInt("diamondCount", wallet);
        // Having the key stored is what marks the shop as introduced. With introduced false
        // nothing is written, and the setting stays as it was.
        if (introduced) stored.SetInt("ShopTut", 0);
        engine::SdkOptions options;
        options.ads = ads;
        options.dataFolder = engine::DataFolder::Path();
        sdk = std::make_unique<engine::SdkServices>(options);
        world.AddModule(sdk.get());
        // The level file goes into a member, so it lives as long as the scene built from it.
        scene = BuildSceneFrom(world, "test.json", LevelJson(), file);
        Frames(2);
    }
    void Open() {
        // Passes as well when the shop is already open and its button cannot be pressed. A failed
        // assertion leaves only this helper, and the test itself goes on.
        ASSERT_TRUE(Press(screen_names::kShopButton) || Shown(shop_names::kCanvas));
        Frames(1);
    }
    bool Press(const std::string& name) { return PressButton(world, name); }
    bool Shown(const std::string& name) const {
        // The first living object of that name decides. An object under a switched-off parent
        // counts as hidden, and so does a name that is not found.
        for (const auto& o : world.objects())
            if (o->name == name && !o->destroyed()) return o->activeInHierarchy();
        return false;
    }
    UIShopSystem* ui() const { return scene.shop.ui; }
    ShopController* controller() const { return scene.shop.controller; }
    ShopSystem* shop() const { return DataManager::Instance()->shopSystem; }
    ShopItem* Item(const std::string& name) const { return shop()->FindByName(name); }
    ShopSystemUIItem* Tile(const std::string& name) const {
        for (ShopSystemUIItem* t : ui()->shopItemList)
            if (t->shopItem->itemName == name) return t;
        // Reports the failure here and returns null, so a comparison with a mistyped tile name
        // cannot pass unnoticed.
        ADD_FAILURE() << "no tile " << name;
        return nullptr;
    }
    // Finds the button through the item's tile name, so the item must exist in the catalogue; it
    // is dereferenced before anything is pressed.
    void Tap(const std::string& name) { EXPECT_TRUE(Press(TileName(*Item(name)))) << name; }
    int Wallet() const { return scene.wallet.collector->globalDiamondCount; }
    // The default of -1 tells a wallet that was never stored from one stored as 0.
    int StoredWallet() const { return engine::StoredSettings::Shared().GetInt("diamondCount", -1); }
    std::string ShopFile() const {
        auto text = engine::Files::ReadAllText(engine::DataFolder::FilePath("ShopSystemData.txt"));
        return text ? text.value() : "";
    }
    // The item of the type as the shop file stores it selected.
    bool StoredAs(const std::string& name, bool bought, bool selected) const {
        auto doc = engine::JsonValue::Parse(ShopFile());
        // A file that cannot be parsed answers false whatever was asked, so expecting false does
        // not prove that an entry exists.
        if (!doc) return false;
        for (const engine::JsonValue& e : doc->Find("shopItems")->items()) {
            if (e.Find("itemName")->stringValue() != name) continue;
            const engine::JsonValue* b = e.Find("isBought");
            const engine::JsonValue* s = e.Find("isSelected");
            // A flag left out of the entry reads as false: an entry with neither flag matches
            // bought false and selected false. Both flags must agree with what was asked.
            return (b && b->boolValue()) == bought && (s && s->boolValue()) == selected;
        }
        return false;
    }
    engine::GameObject* Bride() const { return scene.runners.player->gameObject(); }
    engine::GameObject* DressModel(int id) const {
        // Ids count from 0 and model names from 1, so id 3 finds WeddingDress4.
        return scene_parts::FindBelow(Bride(), "WeddingDress" + std::to_string(id + 1));
    }

    ShopModelManager* ShopModelManagerOf() const { return Bride()->GetComponentInChildren<ShopModelManager>(); }
    // The torn-dress colour the outfit was last given.
    engine::Color ShopDressColour() const {
        auto* outfit = Bride()->GetComponent<ClothesOrganizer>();
        // A bride without an outfit gives the clear colour, so a comparison with a gown's colour
        // fails and does not crash.
        return outfit ? outfit->dressTearedColor : engine::Color::clear();
    }

    std::unique_ptr<engine::SdkServices> sdk;
    LevelFile file;
    LevelScene scene;
};

}  // namespace game::testing
