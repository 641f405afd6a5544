/*
 * Copies the stored part of a shop item and decides whether its content suffices to dress the
 * bride. StoredCopy builds on TakeStored, so the copied fields are listed once here, and that list
 * must match Visit in the header.
 */
#include "game/shop/shop_item.h"

namespace game {

ShopItem ShopItem::StoredCopy() const {
    ShopItem copy;
    copy.TakeStored(*this);
    return copy;
}

void ShopItem::TakeStored(const ShopItem& stored) {
    itemName = stored.itemName;
    price = stored.price;
    type = stored.type;
    usageType = stored.usageType;
    isBought = stored.isBought;
    isSelected = stored.isSelected;
    dressID = stored.dressID;
}

bool ShopItem::CanDressAs(Type kind, int dressModels) const {
    switch (kind) {
        case Type::SkinTone:
            return faceMaterial && skinMaterial;
        case Type::WeddingDress:
            // With 5 models a dressID of 0 to 4 passes and 5 does not.
            return dressMaterial && dressID >= 0 && dressID < dressModels;
        case Type::Hair:
            return static_cast<bool>(hairTemplate);
    }
    return false;  // a stored type beyond the three kinds
}

const char* TypeName(ShopItem::Type type) {
    switch (type) {
        case ShopItem::Type::SkinTone:
            return "SkinTone";
        case ShopItem::Type::WeddingDress:
            return "WeddingDress";
        case ShopItem::Type::Hair:
            return "Hair";
    }
    return "unknown";
}

}  // namespace game
