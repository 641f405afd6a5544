// One tile of the shop screen: the item's icon, its badge (equipped, owned,
// video, locked), its price while it is for sale, and a background coloured
// by ownership. A tap previews the item and offers the fitting action.
#pragma once

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/sprite.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

struct ShopItem;
class UIShopSystem;

class ShopSystemUIItem : public engine::Behaviour {
public:
    engine::Color boughtColor = engine::Color::white();
    engine::Color noBuyColor = engine::Color::white();
    ShopItem* shopItem = nullptr;
    UIShopSystem* uIShopSystem = nullptr;
    engine::UIImage* itemIcon = nullptr;
    engine::UIImage* usageTypeImage = nullptr;  // the badge
    engine::UIImage* parentImage = nullptr;     // the tile's own background, taken at activation
    // Set in the template: the price badge of an item for sale, the item's
    // name under its icon, and the tile's button.
    engine::Text* priceText = nullptr;
    engine::Text* nameText = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* previewFrame = nullptr;  // shown while the bride wears this tile's item on the stage
    // The picture an item without an icon shows, in the colour it gives the
    // bride, on its rim (hidden once the item has its icon).
    engine::SpritePtr swatch;
    engine::GameObject* swatchRim = nullptr;
    engine::Vector2 swatchSize{132, 132}, iconSize{156, 156};

    void Activate();  // once, when the screen lays the tile into its list
    void Select();    // the tile's tap
    void NormalItemSelect();
    void RewardedItemSelect();
    void UnlockableItemSelect() {}
    void SetBgColor();
    // The tiles have no selected look of their own; kept for the screen's calls.
    void DefaultColor() {}
    void SelectedColor() {}

    void ShowBadge(const engine::SpritePtr& sprite);
    void HideBadge();
    // The price badge shows while the item is for diamonds and not yet owned.
    void RefreshPrice();
    // Shows the item's icon, drawing it now if it has none yet (the screen
    // asks when the tile's tab opens); the swatch while none can be drawn.
    void RefreshIcon();

private:
    void ShowIcon(const engine::SpritePtr& icon);
};

// The stable object name of an item's tile, by which scripts press it.
std::string TileName(const ShopItem& item);

}  // namespace game
