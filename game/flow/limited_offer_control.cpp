/*
 * Picks at most one offer for a level and grants it once. CheckOffer rereads what is taken and
 * points currentLimitedOffer at an entry of limitedOffers; ViewOffer fills the panel from it, and
 * SuccessOffer has OfferSuccess change the items and store the result. Until CheckOffer has chosen
 * an offer, the other two do nothing of use. The pointer leads into the vector itself, so
 * limitedOffers must not grow or be reordered while an offer is chosen.
 */
#include "game/flow/limited_offer_control.h"

#include "game/common/run_state.h"
#include "game/persistence/stored_keys.h"
#include "game/shop/shop_system.h"
#include "platform/core/debug.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/analytics.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

void LimitedOffer::CheckStatus() {
    isActivate = engine::StoredSettings::Shared().GetInt(offerName, StoredKeys::OfferOpen) != StoredKeys::OfferOpen;
}

void LimitedOffer::OfferSuccess(ShopSystem* shop, const std::function<void()>& saveShopFile) {
    for (ShopItem* item : shopItems) {
        if (!item) continue;
        switch (item->type) {
            case ShopItem::Type::Hair:
            case ShopItem::Type::WeddingDress:
            case ShopItem::Type::SkinTone:
                if (shop) {
                    // A reference to the shop's own slot, so the assignment below changes what the
                    // shop has equipped. The old item is deselected first; if it is the same item,
                    // it is selected again after the block.
                    ShopItem*& equipped = shop->Current(item->type);
                    if (equipped) equipped->isSelected = false;
                    equipped = item;
                }
                item->isSelected = true;
                break;
            default:  // a stored type the game does not know is owned, not equipped
                break;
        }
        item->isBought = true;
        item->usageType = ShopItem::UsageType::Normal;
    }
    if (saveShopFile) saveShopFile();
    engine::StoredSettings::Shared().SetInt(offerName, StoredKeys::OfferTaken);
    // Keeps the object in step with the store, so a second payout is refused without another
    // CheckOffer.
    isActivate = true;
}

void LimitedOfferControl::CheckOffer(int levelIndex) {
    for (LimitedOffer& offer : limitedOffers) offer.CheckStatus();
    // Cleared first, so a level without an open offer does not inherit the previous level's.
    currentLimitedOffer = nullptr;
    for (LimitedOffer& offer : limitedOffers)
        if (offer.level == levelIndex && !offer.isActivate) {
            // The first open offer in list order wins. With offers for levels 5 and 9, level 9
            // picks the second, and nothing once that one is taken.
            currentLimitedOffer = &offer;
            break;
        }
}

void LimitedOfferControl::ViewOffer() {
    if (!currentLimitedOffer || currentLimitedOffer->isActivate || !limitedOfferPanel) return;
    const LimitedOffer& offer = *currentLimitedOffer;
    engine::Text* description =
        offer.isGem ? limitedOfferPanel->offerGemText : limitedOfferPanel->offerDescriptionText;
    if (description) {
        description->gameObject()->SetActive(true);
        description->SetText(offer.offerDescription);
    }
    if (limitedOfferPanel->offerNameText) limitedOfferPanel->offerNameText->SetText(offer.offerName);
    if (limitedOfferPanel->offerImage) limitedOfferPanel->offerImage->SetSprite(offer.offerSprite);
    // Shown last, when its texts and image are already filled in.
    limitedOfferPanel->gameObject()->SetActive(true);
}

void LimitedOfferControl::SuccessOffer() {
    // The video can pay out after the offer went (a second notification, a
    // scene without an offer): there is nothing to grant then.
    if (!currentLimitedOffer) {
        engine::Debug::Log("Limited offer: a paid offer video with no offer on this level; nothing granted");
        return;
    }
    if (currentLimitedOffer->isActivate) {
        engine::Debug::Log("Limited offer: " + currentLimitedOffer->offerName + " is taken already; nothing granted");
        return;
    }
    currentLimitedOffer->OfferSuccess(shopSystem, saveShopFile);
    engine::Analytics::LogEvent("offer_Rv", "offer", engine::JsonValue(currentLimitedOffer->offerName));
    if (limitedOfferPanel) limitedOfferPanel->gameObject()->SetActive(false);
}

}  // namespace game
