// One-time bundles of shop items tied to a level number: when the player
// completes that level, the complete screen shows the offer's panel; its
// rewarded video makes every item of the bundle owned and equipped. A taken
// offer is remembered in the stored settings under its name and never shown
// again; one not taken at its level is not shown at any other.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace engine {
class Sprite;
class Text;
class UIImage;
}  // namespace engine

namespace game {

struct ShopItem;
class ShopSystem;

struct LimitedOffer {
    std::string offerName;  // the title, and the offer's key in the stored settings
    std::string offerDescription;
    std::shared_ptr<const engine::Sprite> offerSprite;
    int32_t level = 0;  // the level number whose completion shows it
    bool isActivate = false;  // taken (read from the stored settings)
    bool isGem = false;       // the description goes into the gem text
    std::vector<ShopItem*> shopItems;  // entries of the shop catalogue

    // isActivate from the stored key (absent reads as open; any non-zero value is taken).
    void CheckStatus();
    // Owns and equips every item, saves the shop file and only then stores
    // the key: a kill between the two leaves the items owned and the offer
    // open, never the offer taken and its items lost.
    void OfferSuccess(ShopSystem* shop, const std::function<void()>& saveShopFile);
};

// The offer's panel on the complete screen; hidden at first.
class LimitedOfferPanel : public engine::Behaviour {
public:
    engine::UIImage* offerImage = nullptr;
    engine::Text* offerNameText = nullptr;
    engine::Text* offerDescriptionText = nullptr;
    engine::Text* offerGemText = nullptr;
};

class LimitedOfferControl : public engine::Behaviour {
public:
    std::vector<LimitedOffer> limitedOffers;  // in order
    LimitedOffer* currentLimitedOffer = nullptr;
    LimitedOfferPanel* limitedOfferPanel = nullptr;  // the current level scene's, set at every level start
    ShopSystem* shopSystem = nullptr;                // the catalogue the grants equip
    std::function<void()> saveShopFile;              // the data manager's SaveShopSystemData

    // At a level start with the level number shown.
    void CheckOffer(int levelIndex);
    // At a completed level: shows the chosen offer, if there is one.
    void ViewOffer();
    // The offer's video paid out: grants the chosen offer once, logs it, hides the panel.
    void SuccessOffer();
    void FailOffer() {}
    // The level scene is going, and its panel with it.
    void ReleaseScene() { limitedOfferPanel = nullptr; }
};

}  // namespace game
