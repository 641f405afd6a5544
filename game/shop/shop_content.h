// The catalogues this run ships with: read once by the app at start-up
// (a catalogue that does not validate stops the start, like a level file)
// and copied into the long-lived catalogue records when the services are
// built. A run that sets none (a test scene) has empty catalogues.
#pragma once

#include <vector>

#include "game/shop/limited_offer_catalogue.h"
#include "game/shop/shop_catalogue.h"

namespace game {

class ShopSystem;
class GradualUnlockSystem;

struct ShopContent {
    ShopCatalogue shop;
    std::vector<UnlockedItem> unlocks;
    std::vector<OfferContent> offers;
};

// Reads `DIR/shop/catalogue.json`, `DIR/shop/unlocks.json` and `DIR/shop/offers.json`.
engine::Result<ShopContent> ReadShopContent(const std::string& contentDir, const HairTemplates& hairs);
void SetShopContent(ShopContent content);
void ClearShopContent();
const ShopContent& CurrentShopContent();
// Copies the content into the records, equips the defaults.
void FillCatalogues(ShopSystem& shop, GradualUnlockSystem& unlocks);

}  // namespace game
