// A data manager over a small catalogue in a scratch data folder: six shop
// entries (two of each kind, the first of each the default) and two unlock
// entries, plus helpers to read and plant the save files.
#pragma once

#include <sys/stat.h>

#include <string>

#include "game/persistence/data_manager.h"
#include "game/shop/gradual_unlock_system.h"
#include "game/shop/shop_system.h"
#include "platform/render/material.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "tests/game/game_fixture.h"
#include "tests/platform/core/log_has.h"

namespace game::testing {

inline ShopItem Item(const char* name, ShopItem::Type type, int price, ShopItem::UsageType usage, int dressID = 0) {
    ShopItem item;
    item.itemName = name;
    item.price = price;
    item.type = type;
    item.usageType = usage;
    item.dressID = dressID;
    // Only its own kind's content, as the catalogue reader makes it.
    auto m = engine::Material::Create(engine::Color::white(), name);
    switch (type) {
        case ShopItem::Type::SkinTone:
            item.faceMaterial = item.skinMaterial = m;
            break;
        case ShopItem::Type::WeddingDress:
            item.dressMaterial = m;
            break;
        case ShopItem::Type::Hair:
            item.hairMaterial = m;
            item.hairTemplate = engine::Prefab(name, [](engine::Transform*) { return nullptr; });
            break;
    }
    return item;
}

inline std::vector<ShopItem> SmallCatalogue() {
    using T = ShopItem::Type;
    using U = ShopItem::UsageType;
    return {Item("Light", T::SkinTone, 0, U::Normal),    Item("Tan", T::SkinTone, 300, U::Rewarding),
            Item("Gown", T::WeddingDress, 0, U::Normal), Item("Mini", T::WeddingDress, 250, U::Normal, 3),
            Item("Long", T::Hair, 0, U::Normal),         Item("Bob", T::Hair, 200, U::Rewarding)};
}

inline UnlockedItem Unlock(const char* name, int start, int end) {
    UnlockedItem u;
    u.itemName = name;
    u.startLevel = start;
    u.endLevel = end;
    u.SetParamater();
    return u;
}

struct SaveTest : GameTest {
    // One start of the app: a fresh manager (the process-wide instance let
    // go of, as in a new run) over the catalogue as delivered.
    DataManager* Start(std::vector<ShopItem> catalogue = SmallCatalogue()) {
        // The instance let go of; marks the test set beforehand stay set.
        DataManager::Marks marks = DataManager::marks();
        DataManager::ResetRunValues();
        DataManager::marks() = marks;
        engine::GameObject* o = world.CreateObject("DataManager");
        shop = o->AddComponent<ShopSystem>();
        unlocks = o->AddComponent<GradualUnlockSystem>();
        shop->shopSystemData.shopItems = std::move(catalogue);
        shop->dressModelCount = 4;
        shop->SetDefaults(shop->FindByName("Light"), shop->FindByName("Gown"), shop->FindByName("Long"));
        unlocks->unlockedSystemData.unlockedItems = {Unlock("Tiara", 2, 5), Unlock("Gloves", 6, 10)};
        manager = o->AddComponent<DataManager>();
        manager->shopSystem = shop;
        manager->unlockedSystem = unlocks;
        return manager;
    }

    std::string Path(const std::string& name) const { return engine::DataFolder::FilePath(name); }
    std::string Read(const std::string& name) const {
        auto r = engine::Files::ReadAllText(Path(name));
        return r ? *r : std::string("<missing>");
    }
    void Plant(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAllText(Path(name), text));
    }
    // Changes whenever the file is replaced, even with the same bytes.
    ino_t Inode(const std::string& name) const {
        struct stat st {};
        return ::stat(Path(name).c_str(), &st) == 0 ? st.st_ino : 0;
    }
    static bool LogHasPrefix(const std::string& start) {
        for (const std::string& l : engine::Debug::Lines())
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }
    int LogCount(const std::string& line) const {
        int n = 0;
        for (const std::string& l : LogLines()) n += l == line;
        return n;
    }

    static constexpr const char* kShop = "ShopSystemData.txt";
    static constexpr const char* kUnlock = "UnlockedSystemData.txt";
    ShopSystem* shop = nullptr;
    GradualUnlockSystem* unlocks = nullptr;
    DataManager* manager = nullptr;
};

}  // namespace game::testing
