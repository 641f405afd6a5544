// The shop catalogue and the equipped item of each kind. One instance for
// the run, kept alive with the data manager that loads and saves it.
#pragma once

#include "game/shop/shop_item.h"
#include "platform/scene/behaviour.h"

namespace game {

class ShopSystem : public engine::Behaviour {
public:
    ShopSystemData shopSystemData;  // every entry, in catalogue order
    // The equipped items; the scene sets them to the default items.
    ShopItem* currentSkinTone = nullptr;
    ShopItem* currentWeddingDress = nullptr;
    ShopItem* currentHair = nullptr;
    int dressModelCount = 0;  // the bride's dress models, which dressIDs index

    ShopItem*& Current(ShopItem::Type type);
    // The scene's default of a kind: what the equipped item starts as.
    ShopItem* Default(ShopItem::Type type) const;
    // Sets the equipped items to the defaults and remembers them as such.
    void SetDefaults(ShopItem* skinTone, ShopItem* weddingDress, ShopItem* hair);

    // The first entry of the type with isSelected, in catalogue order; null when none.
    ShopItem* FirstSelected(ShopItem::Type type);
    // The equipped item of that type, or the default one when it is null
    // or cannot dress the bride as its type (a stored type that does not
    // match the content): says so once in the debug log and equips the
    // default, owned and selected.
    ShopItem* Equipped(ShopItem::Type type);
    ShopItem* FindByName(const std::string& itemName);

private:
    ShopItem* defaults_[ShopItem::kTypeCount] = {};
};

}  // namespace game
