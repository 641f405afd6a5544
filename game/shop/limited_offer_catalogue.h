// The limited offers as content, read from `content/shop/offers.json`: each
// offer's name (also its stored key), description, picture, the level number
// whose completion shows it, whether its description is the gem text, and
// the shop items it grants, by name. The scene turns them into the offer
// records with the catalogue's own items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/shop/shop_item.h"
#include "platform/core/status.h"

namespace game {

struct OfferContent {
    std::string offerName;
    std::string offerDescription;
    std::string pictureName;  // one of the game's pictures, by name
    int32_t level = 0;
    bool isGem = false;
    std::vector<std::string> shopItems;  // names of the shop catalogue's entries
};

// Refuses a file that does not validate, naming the file and the entry: an
// offer needs a non-empty name that no other offer has (two offers with one
// name would share one stored key), a level of at least 1, and items that
// the shop catalogue holds. A missing file is no offers.
engine::Result<std::vector<OfferContent>> ReadOfferCatalogue(const std::string& path,
                                                             const std::vector<ShopItem>& catalogue);

}  // namespace game
