/*
 * Keeps the shop and unlock catalogues in step with two JSON files. Init handles the unlock file
 * first, then the shop file, and each step takes one path: write a new file, clear, merge or load.
 * Reads fill a temporary record before the catalogue is touched, and writes replace the file with
 * stored copies of a whole list. Loading pairs entries by position while merging compares names,
 * so the order of the catalogue matters. The instance slot and the migration marks are static,
 * shared by every instance.
 */
#include "game/persistence/data_manager.h"

#include <algorithm>

#include "game/persistence/save_file.h"
#include "game/shop/gradual_unlock_system.h"
#include "game/shop/shop_system.h"
#include "platform/core/debug.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"

namespace game {

DataManager* DataManager::_instance = nullptr;
DataManager::Marks DataManager::_marks;

namespace {

constexpr engine::JsonWriteOptions kOmitDefaults{.omitDefaults = true};
constexpr ShopItem::Type kTypes[] = {ShopItem::Type::SkinTone, ShopItem::Type::WeddingDress, ShopItem::Type::Hair};

// The file's record, or why it is not one: every entry must be an object,
// or the pairing by position would overwrite catalogue entries with blanks.
template <class Data>
engine::Status ParseList(const std::string& text, const char* member, Data& out) {
    engine::JsonValue document;
    // The shape is checked first, so FillRecord only meets an object whose list, if present, holds
    // objects. Whichever step fails supplies the reason that ReadSave logs.
    if (engine::Status s = ReadListRecord(text, member, document); !s) return s;
    return engine::FillRecord(document, out);
}

SaveRead ReadShopFile(const std::string& path, ShopSystemData& out) {
    return ReadSave(path, out, [](const std::string& t, ShopSystemData& d) { return ParseList(t, "shopItems", d); });
}

SaveRead ReadUnlockFile(const std::string& path, UnlockedSystemData& out) {
    return ReadSave(path, out,
                    [](const std::string& t, UnlockedSystemData& d) { return ParseList(t, "unlockedItems", d); });
}

// Keeps the order of the entries, which the load relies on when it pairs by position.
template <class Item>
std::vector<Item> StoredCopies(const std::vector<Item>& items) {
    std::vector<Item> out;
    out.reserve(items.size());
    for (const Item& item : items) out.push_back(item.StoredCopy());
    return out;
}

// Appends every catalogue entry whose name the file lacks, behind the file's own.
template <class Item>
void AddMissing(std::vector<Item>& file, const std::vector<Item>& catalogue) {
    // File entries keep their places, even those the catalogue lacks: file A, X with catalogue A,
    // B becomes A, X, B.
    for (const Item& entry : catalogue) {
        bool found = std::any_of(file.begin(), file.end(), [&](const Item& f) { return f.itemName == entry.itemName; });
        if (!found) file.push_back(entry.StoredCopy());
    }
}

}  // namespace

void DataManager::Awake() {
    basePath = engine::DataFolder::Path();
    // The first live instance claims the slot; a later one destroys its own object.
    if (_instance && _instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void DataManager::Start() {
    // The slot check keeps a losing duplicate from being carried across scene loads.
    if (Instance() == this) gameObject()->world()->DontDestroyOnLoad(gameObject());
}

void DataManager::OnDestroy() {
    // A duplicate going away must not empty the slot another instance holds.
    if (_instance == this) _instance = nullptr;
}

void DataManager::Init() {
    if (isInit) return;
    // Set before any work, so a call that finds no data folder also uses up the one run.
    isInit = true;
    if (!engine::DataFolder::IsSet()) {
        // A tool that builds scenes without a data folder: the catalogues
        // stay as delivered, and nothing lands in the working folder.
        engine::Debug::Log("DataManager: no data folder; the save files are neither read nor written");
        return;
    }
    UnlockStep();
    ShopStep();
}

// The record read here only decides the path; load and update read the file again. A clear mark
// wins over an update mark when both are set.
void DataManager::UnlockStep() {
    if (!unlockedSystem) return;
    UnlockedSystemData file;
    // A file that cannot be parsed is kept aside and counts as missing.
    if (ReadUnlockFile(GetFilePath(unlockedItemSystemDataName), file) != SaveRead::Loaded) {
        SaveUnlockedSystemData();
    } else if (marks().clearUnlockedSystemData) {
        ClearUnlockedSystemData();
    } else if (marks().updateUnlockedSystemData) {
        UpdateUnlockedSystemData();
    } else {
        LoadUnlockedSystemData();
    }
}

void DataManager::ShopStep() {
    if (!shopSystem) return;
    ShopSystemData file;
    if (ReadShopFile(GetFilePath(shopSystemDataName), file) != SaveRead::Loaded) {
        // Must come before the save, which copies the catalogue as it stands at that moment.
        OwnDefaults();
        SaveShopSystemData();
    } else if (marks().clearShopSystemData) {
        ClearShopSystemData();
    } else if (marks().updateShopSystemData) {
        UpdateShopSystemData();
    } else {
        LoadShopSystemData();
    }
}

void DataManager::OwnDefaults() {
    for (ShopItem* item : {shopSystem->currentHair, shopSystem->currentWeddingDress, shopSystem->currentSkinTone})
        if (item) item->isBought = item->isSelected = true;
}

void DataManager::SaveShopSystemData() {
    if (!shopSystem) return;
    ShopSystemData stored{StoredCopies(shopSystem->shopSystemData.shopItems)};
    WriteToFile(shopSystemDataName, engine::WriteRecord(stored, kOmitDefaults));
}

// Takes the file's values into the catalogue, then settles one current item for each type. With 5
// stored entries and 4 in the catalogue, the fifth is ignored; with 3 stored, the fourth catalogue
// entry keeps the values it had.
void DataManager::LoadShopSystemData() {
    if (!shopSystem) return;
    ShopSystemData file;
    if (ReadShopFile(GetFilePath(shopSystemDataName), file) != SaveRead::Loaded) return;
    std::vector<ShopItem>& catalogue = shopSystem->shopSystemData.shopItems;
    // Paired by position, not by name; surplus entries of the file are ignored.
    const size_t n = std::min(file.shopItems.size(), catalogue.size());
    for (size_t i = 0; i < n; ++i) catalogue[i].TakeStored(file.shopItems[i]);
    for (ShopItem::Type type : kTypes) {
        // Searches the whole file, including entries past n, so a selection on a surplus entry
        // still counts as the file's choice.
        bool fileSelects = std::any_of(file.shopItems.begin(), file.shopItems.end(),
                                       [&](const ShopItem& f) { return f.type == type && f.isSelected; });
        // A reference, so the assignments below change the shop system's own pointer.
        ShopItem*& current = shopSystem->Current(type);
        if (fileSelects) {
            // Null when the file's selected entry lies beyond the catalogue:
            // Equipped below puts the default on, with a log line.
            current = shopSystem->FirstSelected(type);
        } else {
            // The file catches up at the next save.
            current = shopSystem->Default(type);
            if (current) current->isSelected = current->isBought = true;
        }
        shopSystem->Equipped(type);
    }
}

// Merges on disk first and then loads the result, so values already in the file win and new
// entries bring the catalogue's. New entries belong at the end of the catalogue, because
// AddMissing appends them and the load pairs by position. If the file cannot be loaded, the early
// return leaves the mark set.
void DataManager::UpdateShopSystemData() {
    if (!shopSystem) return;
    engine::Debug::Log("Update Shop System");
    ShopSystemData file;
    if (ReadShopFile(GetFilePath(shopSystemDataName), file) != SaveRead::Loaded) return;
    AddMissing(file.shopItems, shopSystem->shopSystemData.shopItems);
    // The appended entries are stored copies already; this brings the file's own entries to the
    // same form.
    file.shopItems = StoredCopies(file.shopItems);
    WriteToFile(shopSystemDataName, engine::WriteRecord(file, kOmitDefaults));
    LoadShopSystemData();
    marks().updateShopSystemData = false;
}

// The new file is written from the catalogue in memory, so it holds the delivered values only
// while no load has changed them, as when ShopStep calls this. A failed delete is logged and the
// save still goes ahead.
void DataManager::ClearShopSystemData() {
    if (!shopSystem) return;
    if (engine::Status s = engine::Files::Delete(GetFilePath(shopSystemDataName)); !s) engine::Debug::Log(s.error());
    OwnDefaults();
    SaveShopSystemData();
}

void DataManager::SaveUnlockedSystemData() {
    if (!unlockedSystem) return;
    UnlockedSystemData stored{StoredCopies(unlockedSystem->unlockedSystemData.unlockedItems)};
    WriteToFile(unlockedItemSystemDataName, engine::WriteRecord(stored, kOmitDefaults));
}

void DataManager::LoadUnlockedSystemData() {
    if (!unlockedSystem) return;
    UnlockedSystemData file;
    if (ReadUnlockFile(GetFilePath(unlockedItemSystemDataName), file) != SaveRead::Loaded) return;
    std::vector<UnlockedItem>& catalogue = unlockedSystem->unlockedSystemData.unlockedItems;
    const size_t n = std::min(file.unlockedItems.size(), catalogue.size());
    for (size_t i = 0; i < n; ++i) {
        catalogue[i].TakeStored(file.unlockedItems[i]);
        // Runs after TakeStored, so it sees the entry with its stored values.
        catalogue[i].SetParamater();
    }
}

// The same merge as for the shop: append by name, write, then load by position.
void DataManager::UpdateUnlockedSystemData() {
    if (!unlockedSystem) return;
    engine::Debug::Log("Update Unlocked System");
    UnlockedSystemData file;
    if (ReadUnlockFile(GetFilePath(unlockedItemSystemDataName), file) != SaveRead::Loaded) return;
    AddMissing(file.unlockedItems, unlockedSystem->unlockedSystemData.unlockedItems);
    file.unlockedItems = StoredCopies(file.unlockedItems);
    WriteToFile(unlockedItemSystemDataName, engine::WriteRecord(file, kOmitDefaults));
    LoadUnlockedSystemData();
    marks().updateUnlockedSystemData = false;
}

void DataManager::ClearUnlockedSystemData() {
    if (!unlockedSystem) return;
    if (engine::Status s = engine::Files::Delete(GetFilePath(unlockedItemSystemDataName)); !s)
        engine::Debug::Log(s.error());
    SaveUnlockedSystemData();
}

// basePath is filled in Awake, so a path built earlier would lack the data folder.
std::string DataManager::GetFilePath(const std::string& dataName) const { return basePath + "/" + dataName; }

void DataManager::WriteToFile(const std::string& dataName, const std::string& json) {
    // A failed write is logged there and not reported to the caller.
    WriteSaveText(GetFilePath(dataName), json);
}

std::string DataManager::ReadFromFile(const std::string& dataName) const {
    std::string text;
    // An empty file and an unreadable one give the same empty string as a missing one.
    return ReadSaveText(GetFilePath(dataName), text) == SaveRead::Loaded ? text : std::string();
}

}  // namespace game
