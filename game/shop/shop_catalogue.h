// The shop catalogue and the unlock catalogue as content: read from
// `content/shop/catalogue.json` and `content/shop/unlocks.json` and turned
// into the records the run keeps (materials made from the colours, hair
// templates from the bride's hair models, handed in). See docs/storage.md.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/shop/shop_item.h"
#include "game/shop/unlocked_item.h"
#include "platform/core/status.h"

namespace game {

struct ShopCatalogue {
    std::vector<ShopItem> items;  // in catalogue order
    // Names of the scene's default items.
    std::string defaultSkinTone, defaultWeddingDress, defaultHair;
};

// The hair model of a style name, as a template; an empty one for a style
// the art does not have. The art is handed in, so the shop stays below it.
using HairTemplates = std::function<engine::Prefab(const std::string& style)>;

// A catalogue that does not validate is refused with a message naming the
// file and the entry.
engine::Result<ShopCatalogue> ReadShopCatalogue(const std::string& path, const HairTemplates& hairs);
engine::Result<std::vector<UnlockedItem>> ReadUnlockCatalogue(const std::string& path);

// The bride's dress models, which the catalogue's dressIDs index.
inline constexpr int kBrideDressCount = 5;

}  // namespace game
