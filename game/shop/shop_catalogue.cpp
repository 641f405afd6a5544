/*
 * Builds the shop's items and the unlock windows from two JSON files, refusing a file at its first
 * invalid entry. Both readers go through ReadDocument, which guarantees the named list, then walk
 * that list and prefix the path and index to an entry's error. For shop items ReadEntry checks the
 * common members first and then those of the item's type, making materials from the colours as it
 * goes. The defaults are checked last, since they are names to be found among the finished items.
 */
#include "game/shop/shop_catalogue.h"

#include <cstdlib>
#include <set>

#include "platform/render/material.h"
#include "platform/storage/files.h"
#include "platform/storage/json_value.h"

namespace game {

namespace {

using engine::JsonValue;
using engine::Result;
using engine::Status;

// "#RRGGBB" → a colour; false for anything else.
bool ParseColor(const JsonValue* v, engine::Color& out) {
    if (!v || v->kind() != JsonValue::Kind::String) return false;
    const std::string& s = v->stringValue();
    if (s.size() != 7 || s[0] != '#') return false;
    int bytes[3];
    // Each pass takes two digits: for "#FF8000" the pairs are FF, 80 and 00, giving 255, 128 and
    // 0.
    for (int i = 0; i < 3; ++i) {
        char digits[3] = {s[1 + 2 * i], s[2 + 2 * i], 0};
        char* end = nullptr;
        long b = std::strtol(digits, &end, 16);
        // strtol stops at the first character it cannot use; an end short of two characters means
        // the pair was not fully read.
        if (end != digits + 2) return false;
        bytes[i] = static_cast<int>(b);
    }
    out = engine::Color::Bytes(bytes[0], bytes[1], bytes[2]);
    return true;
}

// True means `out` is usable: either a value within low to high, both included, was stored, or the
// member is absent and `out` keeps what the caller put there. On false `out` is untouched.
bool ReadInt(const JsonValue& entry, const char* name, int32_t& out, int32_t low, int32_t high) {
    const JsonValue* v = entry.Find(name);
    if (!v) return true;  // the default stands
    int32_t x = 0;
    if (v->kind() != JsonValue::Kind::Integer || !v->ToInt32(x) || x < low || x > high) return false;
    out = x;
    return true;
}

std::shared_ptr<engine::Material> Made(engine::Color c, const std::string& name) {
    return engine::Material::Create(c, name);
}

// Fills the content of one entry; the error names the member.
Status ReadEntry(const JsonValue& e, const HairTemplates& hairs, ShopItem& item) {
    const JsonValue* name = e.Find("itemName");
    if (!name || name->kind() != JsonValue::Kind::String || name->stringValue().empty())
        return Status::Error("\"itemName\" must be a non-empty text");
    item.itemName = name->stringValue();
    // An entry without these members is a skin tone with normal usage, since 0 stands for both.
    int32_t type = 0, usage = 0;
    if (!ReadInt(e, "type", type, 0, 2)) return Status::Error("\"type\" must be 0, 1 or 2");
    if (!ReadInt(e, "usageType", usage, 0, 2)) return Status::Error("\"usageType\" must be 0, 1 or 2");
    if (!ReadInt(e, "price", item.price, 0, 1000000)) return Status::Error("\"price\" must be 0 to 1000000");
    item.type = static_cast<ShopItem::Type>(type);
    item.usageType = static_cast<ShopItem::UsageType>(usage);
    engine::Color c;
    switch (item.type) {
        case ShopItem::Type::SkinTone:
            if (!ParseColor(e.Find("skin"), c)) return Status::Error("\"skin\" must be a colour \"#RRGGBB\"");
            item.skinMaterial = Made(c, item.itemName + ".skin");
            if (!ParseColor(e.Find("face"), c)) return Status::Error("\"face\" must be a colour \"#RRGGBB\"");
            item.faceMaterial = Made(c, item.itemName + ".face");
            item.SkinActive = true;
            break;
        case ShopItem::Type::WeddingDress:
            // Without the member the dress is number 0; with five models the accepted range is 0
            // to 4.
            if (!ReadInt(e, "dressID", item.dressID, 0, kBrideDressCount - 1))
                return Status::Error("\"dressID\" must name one of the bride's " + std::to_string(kBrideDressCount) +
                                     " dresses");
            if (!ParseColor(e.Find("dress"), c)) return Status::Error("\"dress\" must be a colour \"#RRGGBB\"");
            item.dressMaterial = Made(c, item.itemName + ".dress");
            item.dressColor = c;
            item.DressActive = true;
            break;
        case ShopItem::Type::Hair: {
            const JsonValue* style = e.Find("style");
            // An absent style, no lookup function and a style the lookup answers with an empty
            // template all leave hairTemplate empty, so one test catches the three.
            if (style && hairs) item.hairTemplate = hairs(style->stringValue());
            if (!item.hairTemplate) return Status::Error("\"style\" must be one of the bride's hair styles");
            if (!ParseColor(e.Find("hair"), c)) return Status::Error("\"hair\" must be a colour \"#RRGGBB\"");
            item.hairMaterial = Made(c, item.itemName + ".hair");
            item.HairActive = true;
            break;
        }
    }
    return Status::Ok();
}

// Returns the whole document rather than the list, because the shop file also holds "defaults"
// beside it. After success the callers can dereference Find(list) without a null check.
Result<JsonValue> ReadDocument(const std::string& path, const char* list) {
    Result<std::string> text = engine::Files::ReadAllText(path);
    if (!text) return Result<JsonValue>::Error(text.error());
    Result<JsonValue> doc = JsonValue::Parse(*text);
    if (!doc) return Result<JsonValue>::Error(path + ": " + doc.error());
    const JsonValue* items = doc->Find(list);
    if (!items || !items->isArray()) return Result<JsonValue>::Error(path + ": \"" + list + "\" must be a list");
    return doc;
}

// The first entry with the name decides; names are unique by the time this is called. A name held
// by no entry gives false.
bool IsType(const ShopCatalogue& c, const std::string& name, ShopItem::Type type) {
    for (const ShopItem& item : c.items)
        if (item.itemName == name) return item.type == type;
    return false;
}

}  // namespace

Result<ShopCatalogue> ReadShopCatalogue(const std::string& path, const HairTemplates& hairs) {
    Result<JsonValue> doc = ReadDocument(path, "shopItems");
    if (!doc) return Result<ShopCatalogue>::Error(doc.error());
    ShopCatalogue out;
    std::set<std::string> names;
    const auto& entries = doc->Find("shopItems")->items();
    for (size_t i = 0; i < entries.size(); ++i) {
        ShopItem item;
        Status s = entries[i].isObject() ? ReadEntry(entries[i], hairs, item) : Status::Error("must be an object");
        // The repeat test runs only for an entry that read well, so a failed entry keeps its own
        // message instead of being reported as a repeat.
        if (s && !names.insert(item.itemName).second) s = Status::Error("\"itemName\" repeats an earlier entry");
        if (!s) return Result<ShopCatalogue>::Error(path + ": shopItems[" + std::to_string(i) + "] " + s.error());
        out.items.push_back(std::move(item));
    }
    const JsonValue* d = doc->Find("defaults");
    // A missing "defaults" or key gives an empty name. ReadEntry lets no item have one, so the
    // IsType checks below refuse the file.
    auto name = [&](const char* key) {
        const JsonValue* v = d ? d->Find(key) : nullptr;
        return v ? v->stringValue() : std::string();
    };
    out.defaultSkinTone = name("skinTone");
    out.defaultWeddingDress = name("weddingDress");
    out.defaultHair = name("hair");
    if (!IsType(out, out.defaultSkinTone, ShopItem::Type::SkinTone) ||
        !IsType(out, out.defaultWeddingDress, ShopItem::Type::WeddingDress) ||
        !IsType(out, out.defaultHair, ShopItem::Type::Hair))
        return Result<ShopCatalogue>::Error(path + ": \"defaults\" must name a skin tone, a wedding dress and a hair");
    return out;
}

Result<std::vector<UnlockedItem>> ReadUnlockCatalogue(const std::string& path) {
    using Out = Result<std::vector<UnlockedItem>>;
    Result<JsonValue> doc = ReadDocument(path, "unlockedItems");
    if (!doc) return Out::Error(doc.error());
    std::vector<UnlockedItem> out;
    const auto& entries = doc->Find("unlockedItems")->items();
    for (size_t i = 0; i < entries.size(); ++i) {
        UnlockedItem item;
        const JsonValue& e = entries[i];
        const JsonValue* name = e.Find("itemName");
        // The order counts: name is tested before it is dereferenced, and the window is compared
        // only after both levels were read. Equal levels pass, so a window from 3 to 3 is
        // accepted.
        bool ok = e.isObject() && name && !name->stringValue().empty() &&
                  ReadInt(e, "startLevel", item.startLevel, 1, 1 << 20) &&
                  ReadInt(e, "endLevel", item.endLevel, 1, 1 << 20) && item.endLevel >= item.startLevel;
        if (!ok)
            return Out::Error(path + ": unlockedItems[" + std::to_string(i) +
                              "] needs an \"itemName\" and a window 1 <= \"startLevel\" <= \"endLevel\"");
        item.itemName = name->stringValue();
        if (const JsonValue* picture = e.Find("picture"); picture && picture->kind() == JsonValue::Kind::String)
            item.pictureName = picture->stringValue();
        item.SetParamater();
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace game
