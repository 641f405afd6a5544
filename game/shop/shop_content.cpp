/*
 * Holds the run's shop content in one static record and passes copies of it to the long-lived
 * systems. ReadShopContent only builds and returns a value; nothing is current until
 * SetShopContent stores it, and FillCatalogues must come after that to have anything to copy.
 */
#include "game/shop/shop_content.h"

#include "game/shop/gradual_unlock_system.h"
#include "game/shop/shop_system.h"

namespace game {

namespace {
ShopContent& Content() {
    static ShopContent content;
    return content;
}
}  // namespace

engine::Result<ShopContent> ReadShopContent(const std::string& contentDir, const HairTemplates& hairs) {
    auto shop = ReadShopCatalogue(contentDir + "/shop/catalogue.json", hairs);
    if (!shop) return engine::Result<ShopContent>::Error(shop.error());
    auto unlocks = ReadUnlockCatalogue(contentDir + "/shop/unlocks.json");
    if (!unlocks) return engine::Result<ShopContent>::Error(unlocks.error());
    // Offers are read last, since they are checked against the items just read, and before those
    // items are moved into the result.
    auto offers = ReadOfferCatalogue(contentDir + "/shop/offers.json", shop->items);
    if (!offers) return engine::Result<ShopContent>::Error(offers.error());
    return ShopContent{std::move(shop.value()), std::move(unlocks.value()), std::move(offers.value())};
}

void SetShopContent(ShopContent content) { Content() = std::move(content); }
void ClearShopContent() { Content() = {}; }
const ShopContent& CurrentShopContent() { return Content(); }

void FillCatalogues(ShopSystem& shop, GradualUnlockSystem& unlocks) {
    const ShopContent& c = Content();
    shop.shopSystemData.shopItems = c.shop.items;
    shop.dressModelCount = kBrideDressCount;
    // The defaults are looked up through the shop itself, so its items are assigned first.
    shop.SetDefaults(shop.FindByName(c.shop.defaultSkinTone), shop.FindByName(c.shop.defaultWeddingDress),
                     shop.FindByName(c.shop.defaultHair));
    unlocks.unlockedSystemData.unlockedItems = c.unlocks;
}

}  // namespace game
