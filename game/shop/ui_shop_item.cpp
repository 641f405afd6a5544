#include "game/shop/ui_shop_item.h"

#include <string>

#include "game/shop/shop_icons.h"
#include "game/shop/shop_item.h"
#include "game/shop/ui_shop_system.h"
#include "platform/core/debug.h"
#include "platform/render/material.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

using Usage = ShopItem::UsageType;

std::string TileName(const ShopItem& item) { return "ShopItem_" + item.itemName; }

namespace {

// Until an item has a picture of its own, its tile shows the colour it
// gives the bride.
engine::Color Swatch(const ShopItem& item) {
    const engine::Material* m = item.type == ShopItem::Type::SkinTone       ? item.skinMaterial.get()
                                : item.type == ShopItem::Type::WeddingDress ? item.dressMaterial.get()
                                                                            : item.hairMaterial.get();
    return m ? m->color : engine::Color::white();
}

}  // namespace

void ShopSystemUIItem::Activate() {
    // The tile's own background, unless the template named the one to colour.
    if (!parentImage) parentImage = GetComponent<engine::UIImage>();
    if (!uIShopSystem) uIShopSystem = engine::FindObjectOfType<UIShopSystem>();
    if (!shopItem || !uIShopSystem) {
        engine::Debug::Log("ShopSystemUIItem: a tile without its item or its screen");
        return;
    }
    ShowIcon(shopItem->itemIcon);
    if (nameText) nameText->SetText(shopItem->itemName);
    if (button) button->onClick.AddListener([this] { Select(); });

    if (shopItem->isSelected) {
        uIShopSystem->EquippedTile(shopItem->type) = this;
        uIShopSystem->Preview(this);
    }
    switch (shopItem->usageType) {
        case Usage::Unlockable:
            if (usageTypeImage) usageTypeImage->SetSprite(uIShopSystem->unlockableSprite);
            break;
        case Usage::Rewarding:
            if (usageTypeImage) usageTypeImage->SetSprite(uIShopSystem->rewardedSprite);
            break;
        case Usage::Normal:
            if (shopItem->isSelected)
                ShowBadge(uIShopSystem->selectedSprite);
            else if (shopItem->isBought)
                ShowBadge(uIShopSystem->boughtSprite);
            else
                HideBadge();
            break;
    }
    SetBgColor();
    RefreshPrice();
}

void ShopSystemUIItem::Select() {
    if (!shopItem || !uIShopSystem || uIShopSystem->Busy()) return;
    // Only the open tab's tiles can be seen; a tap from elsewhere has no action to offer.
    if (shopItem->type != uIShopSystem->type) return;
    // A video item already obtained (a stored file may say so) is just owned.
    if (shopItem->usageType == Usage::Rewarding && !shopItem->isBought)
        RewardedItemSelect();
    else if (shopItem->usageType != Usage::Unlockable)
        NormalItemSelect();
}

void ShopSystemUIItem::NormalItemSelect() {
    if (shopItem->isBought) {
        uIShopSystem->CheckIsBoughtAndActivateButton(true, "");
    } else {
        uIShopSystem->CheckIsBoughtAndActivateButton(false, std::to_string(shopItem->price));
        uIShopSystem->valueChange = true;
    }
    uIShopSystem->Preview(this);
    uIShopSystem->ViewItem();
    uIShopSystem->Report("preview", shopItem->itemName);
}

void ShopSystemUIItem::RewardedItemSelect() {
    uIShopSystem->Preview(this);
    uIShopSystem->ViewItem();
    // Claim is the only way to this item: a buy or equip button left from
    // the tile tapped before would act on this one.
    if (uIShopSystem->buyButton) uIShopSystem->buyButton->SetActive(false);
    if (uIShopSystem->selectButton) uIShopSystem->selectButton->SetActive(false);
    if (uIShopSystem->claimButton) uIShopSystem->claimButton->SetActive(true);
    uIShopSystem->Report("preview", shopItem->itemName);
}

void ShopSystemUIItem::ShowIcon(const engine::SpritePtr& icon) {
    if (!itemIcon) return;
    itemIcon->SetSprite(icon ? icon : swatch);
    itemIcon->color = icon ? engine::Color::white() : Swatch(*shopItem);
    if (swatchRim) swatchRim->SetActive(!icon);
    if (auto* rt = itemIcon->rectTransform()) rt->sizeDelta = icon ? iconSize : swatchSize;
}

void ShopSystemUIItem::RefreshIcon() {
    if (shopItem) ShowIcon(ShopIcons::IconFor(*shopItem));
}

void ShopSystemUIItem::SetBgColor() {
    if (parentImage && shopItem) parentImage->color = shopItem->isBought ? boughtColor : noBuyColor;
}

void ShopSystemUIItem::ShowBadge(const engine::SpritePtr& sprite) {
    if (!usageTypeImage) return;
    usageTypeImage->SetSprite(sprite);
    usageTypeImage->gameObject()->SetActive(true);
}

void ShopSystemUIItem::HideBadge() {
    if (usageTypeImage) usageTypeImage->gameObject()->SetActive(false);
}

void ShopSystemUIItem::RefreshPrice() {
    if (!priceText) return;
    const bool forSale = shopItem && shopItem->usageType == Usage::Normal && !shopItem->isBought;
    if (forSale) priceText->SetText(std::to_string(shopItem->price));
    // The price badge is the label's parent when it has one (a pill with a diamond).
    engine::Transform* badge = priceText->transform()->parent();
    engine::GameObject* shown = badge && badge != transform() ? badge->gameObject() : priceText->gameObject();
    shown->SetActive(forSale);
}

}  // namespace game
