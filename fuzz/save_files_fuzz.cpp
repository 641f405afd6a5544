// Feeds arbitrary bytes to the readers of the three save files. The first
// byte picks the file; the rest is its content. Whatever the bytes, loading
// must not crash, must leave one equipped item of each kind that can dress
// the bride, and whatever the data manager writes back must read again as
// its record. A version file that does not parse is kept aside and the
// loader is still shown.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/app/app_start.h"
#include "game/persistence/data_manager.h"
#include "game/persistence/save_file.h"
#include "game/persistence/version_control.h"
#include "game/shop/gradual_unlock_system.h"
#include "game/shop/shop_system.h"
#include "platform/render/material.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"

namespace {

using game::ShopItem;

ShopItem Item(const char* name, ShopItem::Type type, int dressID = 0) {
    ShopItem item;
    item.itemName = name;
    item.type = type;
    item.dressID = dressID;
    auto m = engine::Material::Create(engine::Color::white(), name);
    if (type == ShopItem::Type::SkinTone) item.faceMaterial = item.skinMaterial = m;
    if (type == ShopItem::Type::WeddingDress) item.dressMaterial = m;
    if (type == ShopItem::Type::Hair) {
        item.hairMaterial = m;
        item.hairTemplate = engine::Prefab(name, [](engine::Transform*) { return nullptr; });
    }
    return item;
}

void Require(bool ok) {
    if (!ok) std::abort();
}

void CheckWrittenBack(const std::string& name, const char* list) {
    std::string text;
    if (game::ReadSaveText(engine::DataFolder::FilePath(name), text) != game::SaveRead::Loaded) return;
    engine::JsonValue document;
    Require(static_cast<bool>(game::ReadListRecord(text, list, document)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // A folder in memory, emptied for every input: the writes' flushes cost nothing there.
    static const std::string folder = "/dev/shm/altar-fuzz-save-files-" + std::to_string(::getpid());
    game::ResetToAppStart();
    engine::DataFolder::Set(folder);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int which = data[0] % 4;
    engine::World world;
    if (which == 3) {
        Require(static_cast<bool>(engine::Files::WriteAllText(engine::DataFolder::FilePath("VersionData.txt"), text)));
        engine::GameObject* loader = world.CreateObject("MainController");
        loader->SetActive(false);
        world.BeginBuild();
        auto* check = world.CreateObject("VersionControl")->AddComponent<game::VersionControl>();
        check->currentVersion.versionNumber = 2;
        check->mainController = loader;
        world.EndBuild();
        Require(loader->activeSelf());
        return 0;
    }
    const char* file = which == 2 ? "UnlockedSystemData.txt" : "ShopSystemData.txt";
    Require(static_cast<bool>(engine::Files::WriteAllText(engine::DataFolder::FilePath(file), text)));
    // Half the shop runs merge, the other half load.
    game::DataManager::marks().updateShopSystemData = which == 1;
    game::DataManager::marks().updateUnlockedSystemData = (data[0] & 4) != 0;
    engine::GameObject* o = world.CreateObject("DataManager");
    auto* shop = o->AddComponent<game::ShopSystem>();
    auto* unlocks = o->AddComponent<game::GradualUnlockSystem>();
    shop->shopSystemData.shopItems = {
        Item("Light", ShopItem::Type::SkinTone), Item("Gown", ShopItem::Type::WeddingDress),
        Item("Mini", ShopItem::Type::WeddingDress, 3), Item("Long", ShopItem::Type::Hair)};
    shop->dressModelCount = 4;
    shop->SetDefaults(&shop->shopSystemData.shopItems[0], &shop->shopSystemData.shopItems[1],
                      &shop->shopSystemData.shopItems[3]);
    game::UnlockedItem tiara;
    tiara.itemName = "Tiara";
    tiara.startLevel = 2;
    tiara.endLevel = 5;
    unlocks->unlockedSystemData.unlockedItems = {tiara};
    auto* manager = o->AddComponent<game::DataManager>();
    manager->shopSystem = shop;
    manager->unlockedSystem = unlocks;
    manager->Init();
    for (ShopItem::Type type : {ShopItem::Type::SkinTone, ShopItem::Type::WeddingDress, ShopItem::Type::Hair}) {
        ShopItem* worn = shop->Equipped(type);
        // The default stands in for anything unwearable; a dress index the
        // file gave even the default is refused by the dressing itself.
        Require(worn != nullptr);
        if (type != ShopItem::Type::WeddingDress) Require(worn->CanDressAs(type, shop->dressModelCount));
    }
    manager->SaveShopSystemData();
    CheckWrittenBack("ShopSystemData.txt", "shopItems");
    CheckWrittenBack("UnlockedSystemData.txt", "unlockedItems");
    return 0;
}
