/*
 * Keeps one equipped pointer per item kind and repairs it when it is read. SetDefaults fills both
 * the current pointers and the fallback table, so until it has run Equipped has no replacement to
 * offer. The lookups scan the catalogue in order and return pointers to its own entries, so
 * changes made through them change the catalogue.
 */
#include "game/shop/shop_system.h"

#include "platform/core/debug.h"

namespace game {

namespace {
int Index(ShopItem::Type type) { return static_cast<int>(type); }
// Keeps a type value outside the enum from indexing past defaults_.
bool Known(ShopItem::Type type) { return Index(type) >= 0 && Index(type) < ShopItem::kTypeCount; }
}  // namespace

ShopItem*& ShopSystem::Current(ShopItem::Type type) {
    switch (type) {
        case ShopItem::Type::WeddingDress:
            return currentWeddingDress;
        case ShopItem::Type::Hair:
            return currentHair;
        case ShopItem::Type::SkinTone:
            break;
    }
    // A value outside the enum also ends here, so the returned reference is bound to a real field.
    return currentSkinTone;
}

ShopItem* ShopSystem::Default(ShopItem::Type type) const { return Known(type) ? defaults_[Index(type)] : nullptr; }

void ShopSystem::SetDefaults(ShopItem* skinTone, ShopItem* weddingDress, ShopItem* hair) {
    defaults_[Index(ShopItem::Type::SkinTone)] = currentSkinTone = skinTone;
    defaults_[Index(ShopItem::Type::WeddingDress)] = currentWeddingDress = weddingDress;
    defaults_[Index(ShopItem::Type::Hair)] = currentHair = hair;
}

ShopItem* ShopSystem::FirstSelected(ShopItem::Type type) {
    for (ShopItem& item : shopSystemData.shopItems)
        if (item.type == type && item.isSelected) return &item;
    return nullptr;
}

ShopItem* ShopSystem::Equipped(ShopItem::Type type) {
    ShopItem*& current = Current(type);
    if (current && current->type == type && current->CanDressAs(type, dressModelCount)) return current;
    ShopItem* fallback = Default(type);
    engine::Debug::Log(std::string("ShopSystem: the equipped ") + TypeName(type) + " " +
                       (current ? "\"" + current->itemName + "\" cannot dress the bride" : "is missing") +
                       "; wearing the default " + (fallback ? "\"" + fallback->itemName + "\"" : "(none)"));
    if (current && current != fallback) current->isSelected = false;
    // As a reference, current writes the member itself: the next call returns early without
    // logging, provided the default passes the check above.
    current = fallback;
    if (current) current->isSelected = current->isBought = true;
    return current;
}

ShopItem* ShopSystem::FindByName(const std::string& itemName) {
    for (ShopItem& item : shopSystemData.shopItems)
        if (item.itemName == itemName) return &item;
    return nullptr;
}

}  // namespace game
