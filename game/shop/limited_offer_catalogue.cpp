/*
 * Turns the offers file into checked offer records, comparing granted items with the shop
 * catalogue passed in. ReadOfferCatalogue loads and parses the text, then hands each list entry to
 * ReadOffer, which fills a record and stops at the first fault with a message that lacks the
 * place. The caller puts the path and the entry's index before it. One bad entry refuses the whole
 * file, so a caller gets a complete list or an error.
 */
#include "game/shop/limited_offer_catalogue.h"

#include <algorithm>
#include <set>

#include "platform/storage/files.h"
#include "platform/storage/json_value.h"

namespace game {

namespace {

using engine::JsonValue;
using engine::Status;

// Null stands for both an absent member and one of another kind, so a description or picture that
// is not text is passed over and the field stays empty. The pointer reaches into `e` and lives no
// longer than it.
const std::string* Text(const JsonValue& e, const char* name) {
    const JsonValue* v = e.Find(name);
    return v && v->kind() == JsonValue::Kind::String ? &v->stringValue() : nullptr;
}

Status ReadOffer(const JsonValue& e, const std::vector<ShopItem>& catalogue, OfferContent& offer) {
    if (!e.isObject()) return Status::Error("is not an object");
    const std::string* name = Text(e, "offerName");
    if (!name || name->empty()) return Status::Error("\"offerName\" must be a non-empty text");
    offer.offerName = *name;
    if (const std::string* d = Text(e, "offerDescription")) offer.offerDescription = *d;
    if (const std::string* p = Text(e, "picture")) offer.pictureName = *p;
    const JsonValue* level = e.Find("level");
    // ToInt32 writes offer.level before the last test reads it, so the order of these conditions
    // matters.
    if (!level || level->kind() != JsonValue::Kind::Integer || !level->ToInt32(offer.level) || offer.level < 1)
        return Status::Error("\"level\" must be a level number of at least 1");
    if (const JsonValue* gem = e.Find("isGem")) {
        if (gem->kind() != JsonValue::Kind::Bool) return Status::Error("\"isGem\" must be true or false");
        offer.isGem = gem->boolValue();
    }
    if (const JsonValue* items = e.Find("shopItems")) {
        if (items->kind() != JsonValue::Kind::Array) return Status::Error("\"shopItems\" must be a list of item names");
        for (const JsonValue& item : items->items()) {
            if (item.kind() != JsonValue::Kind::String) return Status::Error("\"shopItems\" must hold item names");
            const std::string& itemName = item.stringValue();
            bool known = std::any_of(catalogue.begin(), catalogue.end(),
                                     [&](const ShopItem& s) { return s.itemName == itemName; });
            if (!known) return Status::Error("\"shopItems\": no shop item is named '" + itemName + "'");
            offer.shopItems.push_back(itemName);
        }
    }
    return Status::Ok();
}

}  // namespace

engine::Result<std::vector<OfferContent>> ReadOfferCatalogue(const std::string& path,
                                                             const std::vector<ShopItem>& catalogue) {
    using Out = engine::Result<std::vector<OfferContent>>;
    // Tested before reading, because a failed read below is an error while an absent file is a
    // success with an empty list.
    if (!engine::Files::Exists(path)) return std::vector<OfferContent>{};
    auto text = engine::Files::ReadAllText(path);
    if (!text) return Out::Error(path + ": " + text.error());
    auto doc = JsonValue::Parse(*text);
    if (!doc) return Out::Error(path + ": " + doc.error());
    const JsonValue* list = doc->isObject() ? doc->Find("limitedOffers") : nullptr;
    if (!list || list->kind() != JsonValue::Kind::Array)
        return Out::Error(path + ": needs an object with a \"limitedOffers\" list");
    std::vector<OfferContent> out;
    std::set<std::string> names;
    for (size_t i = 0; i < list->items().size(); ++i) {
        OfferContent offer;
        Status read = ReadOffer(list->items()[i], catalogue, offer);
        // The name is claimed only once the entry has read well; insert reports false when an
        // earlier offer holds it.
        if (read.ok() && !names.insert(offer.offerName).second)
            read = Status::Error("\"offerName\" '" + offer.offerName + "' is taken by an earlier offer");
        if (!read) return Out::Error(path + ": limitedOffers[" + std::to_string(i) + "] " + read.error());
        out.push_back(std::move(offer));
    }
    return out;
}

}  // namespace game
