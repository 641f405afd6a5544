#include "game/shop/ui_shop_system.h"

#include <algorithm>

#include "game/shop/page_section.h"
#include "game/shop/page_swiper.h"
#include "game/shop/shop_model_manager.h"
#include "game/shop/shop_system.h"
#include "game/shop/ui_shop_item.h"
#include "game/shop/ui_shop_widgets.h"
#include "platform/core/debug.h"
#include "platform/scene/world.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

using Type = ShopItem::Type;

engine::Notification<const ShopAction&>& ShopActions() {
    static engine::Notification<const ShopAction&> actions;
    return actions;
}

namespace {

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

float PageWidth(const PageSwiper* list) {
    return list->canvasScaler ? list->canvasScaler->referenceResolution.x : 1080.0f;
}

const char* TabName(Type t) {
    switch (t) {
        case Type::Hair:
            return "hair";
        case Type::WeddingDress:
            return "weddingDress";
        case Type::SkinTone:
            return "skinTone";
    }
    return "";
}

}  // namespace

void UIShopSystem::Start() {
    if (!modelManager) modelManager = engine::FindObjectOfType<ShopModelManager>();
    ShowWallet(false);
    if (!catalogue()) {
        engine::Debug::Log("UIShopSystem: no shop catalogue; the lists stay empty");
        return;
    }
    BuildList(Type::SkinTone, skinToneViewPortTransform);
    BuildList(Type::WeddingDress, dressViewPortTransform);
    BuildList(Type::Hair, hairViewPortTransform);
}

ShopSystem* UIShopSystem::catalogue() const {
    if (shopSystem) return shopSystem;
    return modelManager ? modelManager->shopSystem() : nullptr;
}

ShopSystemUIItem*& UIShopSystem::Previewed(Type t) {
    return t == Type::SkinTone ? selectedSkinTone : t == Type::WeddingDress ? selectedWeddingDress : selectedHair;
}

ShopSystemUIItem*& UIShopSystem::EquippedTile(Type t) {
    return t == Type::SkinTone ? defaultSkinTone : t == Type::WeddingDress ? defaultWeddingDress : defaultHair;
}

void UIShopSystem::Preview(ShopSystemUIItem* tile) {
    if (!tile || !tile->shopItem) return;
    ShopSystemUIItem*& previewed = Previewed(tile->shopItem->type);
    if (previewed && previewed->previewFrame) previewed->previewFrame->SetActive(false);
    previewed = tile;
    if (tile->previewFrame) tile->previewFrame->SetActive(true);
}

PageSwiper* UIShopSystem::List(Type t) const {
    return t == Type::SkinTone       ? skinToneViewPortTransform
           : t == Type::WeddingDress ? dressViewPortTransform
                                     : hairViewPortTransform;
}

void UIShopSystem::Report(const std::string& action, const std::string& item) const {
    ShopActions().Invoke(ShopAction{action, item, Diamonds()});
}

void UIShopSystem::ShowWallet(bool count) {
    if (diamondCounter)
        diamondCounter->CountTo(Diamonds(), count);
    else if (diamondText)
        diamondText->SetText(std::to_string(Diamonds()));
}

// The list of one type: sorted by price, equal prices in catalogue order,
// nine tiles a page and one page indicator per page.
void UIShopSystem::BuildList(Type t, PageSwiper* list) {
    if (!list) {
        engine::Debug::Log(std::string("UIShopSystem: no list for ") + TypeName(t));
        return;
    }
    std::vector<ShopItem*> items;
    for (ShopItem& item : catalogue()->shopSystemData.shopItems)
        if (item.type == t) items.push_back(&item);
    std::stable_sort(items.begin(), items.end(),
                     [](const ShopItem* a, const ShopItem* b) { return a->price < b->price; });

    const int n = static_cast<int>(items.size());
    kalan = n % kTilesPerPage;
    bolum = sayfa = (n - kalan) / kTilesPerPage;
    for (int i = 0; i < sayfa; ++i) AddPage(list, i, items, kTilesPerPage);
    if (kalan > 0) {
        AddPage(list, sayfa, items, kalan);
        sayfa += 1;
    }
    list->totalPages = sayfa;
    if (list->pageSectionControl) list->pageSectionControl->CreateSection(sayfa);
    kalan = sayfa = currentIndex = bolum = 0;
}

void UIShopSystem::AddPage(PageSwiper* list, int index, const std::vector<ShopItem*>& items, int tiles) {
    engine::GameObject* page = pageTemplate.Instantiate(list->transform());
    if (!page) {
        engine::Debug::Log("UIShopSystem: no page template");
        currentIndex += tiles;
        return;
    }
    page->name = std::string(TabName(items[currentIndex]->type)) + "Page" + std::to_string(index + 1);
    if (auto* rt = page->GetComponent<engine::RectTransform>())
        rt->SetAnchoredX(static_cast<float>(index) * PageWidth(list));
    auto* grid = page->GetComponent<PageGrid>();
    for (int k = 0; k < tiles; ++k, ++currentIndex) {
        engine::GameObject* o = tileTemplate.Instantiate(page->transform());
        ShopSystemUIItem* tile = o ? o->GetComponent<ShopSystemUIItem>() : nullptr;
        if (!tile) {
            engine::Debug::Log("UIShopSystem: the tile template has no ShopSystemUIItem");
            continue;
        }
        tile->shopItem = items[currentIndex];
        tile->uIShopSystem = this;
        o->name = TileName(*tile->shopItem);
        if (grid) grid->Place(o, k);
        shopItemList.push_back(tile);
        crrItem = tile;
        tile->Activate();
    }
}

void UIShopSystem::SelectTab(int id) {
    if (Busy()) return;
    for (engine::GameObject* panel : panels) SetShown(panel, false);
    if (id >= 0 && id < static_cast<int>(panels.size())) SetShown(panels[id], true);
    static constexpr Type kTabs[] = {Type::Hair, Type::WeddingDress, Type::SkinTone};
    if (id >= 0 && id < 3) {
        type = kTabs[id];
        if (PageSwiper* list = List(type)) list->ResetLocation();
        // The pictures are drawn when their tab is first seen, not all at the level's start.
        for (ShopSystemUIItem* tile : shopItemList)
            if (tile->shopItem && tile->shopItem->type == type) tile->RefreshIcon();
    }
    // The action buttons belong to the tab they were offered on: a buy
    // button left from another tab would buy whatever this tab previews.
    HideActionButtons();
    ShowActionFor(type);
    Save();
    Report("tab", TabName(type));
}

void UIShopSystem::Save() {
    if (!valueChange) return;
    if (level.saveShopFile) level.saveShopFile();
    valueChange = false;
}

void UIShopSystem::CheckIsBoughtAndActivateButton(bool isBought, const std::string& price) {
    SetShown(buyButton, !isBought);
    if (!isBought && buyPriceText) buyPriceText->SetText(price);
    SetShown(selectButton, isBought);
    SetShown(claimButton, false);
}

void UIShopSystem::HideActionButtons() {
    SetShown(buyButton, false);
    SetShown(selectButton, false);
    SetShown(claimButton, false);
}

void UIShopSystem::ShowActionFor(Type t) {
    ShopSystemUIItem* tile = Previewed(t);
    if (!tile || !tile->shopItem || tile == EquippedTile(t)) return;
    const ShopItem& item = *tile->shopItem;
    if (item.usageType == ShopItem::UsageType::Rewarding && !item.isBought)
        SetShown(claimButton, true);
    else if (item.usageType != ShopItem::UsageType::Unlockable)
        CheckIsBoughtAndActivateButton(item.isBought, std::to_string(item.price));
}

void UIShopSystem::BuyItem() {
    if (Busy()) return;
    ShopSystemUIItem* tile = Previewed(type);
    ShopItem* item = tile ? tile->shopItem : nullptr;
    // Only an item for diamonds that is not yet owned is sold: a second
    // press, or a button left from an earlier preview, must not charge again.
    if (!item || item->usageType != ShopItem::UsageType::Normal || item->isBought) {
        SetShown(buyButton, false);
        return;
    }
    if (Diamonds() < item->price) {
        // Hidden and shown again, so the notice replays.
        SetShown(enoughGem, false);
        SetShown(enoughGem, true);
        Report("notEnough", item->itemName);
        return;
    }
    engine::Analytics::LogEvent("item_bought", "item_name: ", engine::JsonValue(item->itemName));
    SetShown(enoughGem, false);
    item->isBought = true;
    tile->SetBgColor();
    tile->RefreshPrice();
    Wear(type, tile);
    // The item is saved as owned before the diamonds go: a run cut off
    // between the two writes must not leave the player charged for nothing.
    if (level.saveShopFile) level.saveShopFile();
    if (level.spend) level.spend(item->price);
    ShowWallet(true);
    HideActionButtons();
    isSuccess = true;
    if (level.paid) level.paid(*item);
    Report("buy", item->itemName);
}

void UIShopSystem::SelectItem() {
    if (Busy()) return;
    Equip(type, Previewed(type));
}

void UIShopSystem::Equip(Type t, ShopSystemUIItem* tile) {
    ShopItem* item = tile ? tile->shopItem : nullptr;
    // Only what the player owns is worn: an equip button left from an
    // owned item must not put on a video item that was tapped after it.
    if (!item || !item->isBought || !catalogue()) {
        SetShown(selectButton, false);
        return;
    }
    Wear(t, tile);
    if (defaultHair && defaultHair->shopItem && defaultHair->shopItem->usageType == ShopItem::UsageType::Rewarding)
        defaultHair->shopItem->usageType = ShopItem::UsageType::Normal;
    if (level.saveShopFile) level.saveShopFile();
    HideActionButtons();
    isSuccess = true;
    Report("equip", item->itemName);
}

// The tile's item becomes the equipped one of its kind: the one it replaces
// is deselected first, so one item of each kind stays selected, and the
// badges follow.
void UIShopSystem::Wear(Type t, ShopSystemUIItem* tile) {
    ShopItem*& current = catalogue()->Current(t);
    if (current) current->isSelected = false;
    tile->shopItem->isSelected = true;
    tile->ShowBadge(selectedSprite);
    current = tile->shopItem;
    if (ShopSystemUIItem*& equipped = EquippedTile(t); equipped != tile) {
        if (equipped) equipped->ShowBadge(boughtSprite);
        equipped = tile;
    }
}

void UIShopSystem::ClaimItem() {
    if (Busy()) return;
    ShopSystemUIItem* tile = Previewed(type);
    ShopItem* item = tile ? tile->shopItem : nullptr;
    if (!item || item->usageType != ShopItem::UsageType::Rewarding || item->isBought) {
        SetShown(claimButton, false);
        return;
    }
    claiming_ = item;
    Report("video", item->itemName);
    if (level.rewardedItemAd)
        level.rewardedItemAd();
    else
        engine::Debug::Log("UIShopSystem: no rewarded video for shop items in this scene");
}

void UIShopSystem::ClaimVideoSuccess() {
    // The video pays for the item it was asked for, even if the open tab
    // changed meanwhile; a second payout for it grants nothing more.
    ShopItem* item = claiming_;
    if (!item) {
        ShopSystemUIItem* previewed = Previewed(type);
        item = previewed ? previewed->shopItem : nullptr;
    }
    claiming_ = nullptr;
    if (!item || item->usageType != ShopItem::UsageType::Rewarding || item->isBought) {
        engine::Debug::Log("UIShopSystem: a shop video paid out with no item to grant");
        return;
    }
    auto found = std::find_if(shopItemList.begin(), shopItemList.end(),
                              [item](const ShopSystemUIItem* tile) { return tile->shopItem == item; });
    ShopSystemUIItem* tile = found == shopItemList.end() ? nullptr : *found;
    static constexpr const char* kParameters[] = {"skin_tone", "dress", "hair"};
    engine::Analytics::LogEvent("item_rv", kParameters[static_cast<int>(item->type)],
                                engine::JsonValue(item->itemName));
    item->isBought = true;
    item->usageType = ShopItem::UsageType::Normal;
    if (tile) {
        tile->SetBgColor();
        tile->RefreshPrice();
    }
    SetShown(claimButton, false);
    Report("claim", item->itemName);
    Equip(item->type, tile);
}

void UIShopSystem::ClaimVideoFail() { ResetItem(); }

void UIShopSystem::ViewItem() {
    ShopSystemUIItem* tile = Previewed(type);
    if (!tile || !tile->shopItem || !modelManager) return;
    modelManager->PutOn(type, *tile->shopItem);
}

void UIShopSystem::ResetItem() {
    if (modelManager) {
        for (Type t : {Type::SkinTone, Type::WeddingDress, Type::Hair}) {
            // After a purchase only what was previewed needs undoing; after
            // mere looking, every kind goes back to what is equipped.
            if (isSuccess && !Previewed(t)) continue;
            ShopSystemUIItem* tile = EquippedTile(t);
            if (tile && tile->shopItem) modelManager->PutOn(t, *tile->shopItem);
        }
    }
    for (ShopSystemUIItem* tile : {selectedSkinTone, selectedWeddingDress, selectedHair})
        if (tile && tile->previewFrame) tile->previewFrame->SetActive(false);
    selectedSkinTone = selectedWeddingDress = selectedHair = nullptr;
    isSuccess = false;
    // The bride runs without her dress until she picks one up.
    if (modelManager && defaultWeddingDress && defaultWeddingDress->shopItem) {
        const int id = defaultWeddingDress->shopItem->dressID;
        if (id >= 0 && id < static_cast<int>(modelManager->dresses.size()) && modelManager->dresses[id])
            modelManager->dresses[id]->SetActive(false);
    }
}

void UIShopSystem::SetDefaultColorAll() {
    for (ShopSystemUIItem* tile : shopItemList)
        if (tile->shopItem && !tile->shopItem->isSelected) tile->DefaultColor();
}

void UIShopSystem::SetDefaultColorAll(Type t) {
    for (ShopSystemUIItem* tile : shopItemList)
        if (tile->shopItem && tile->shopItem->type == t && !tile->shopItem->isSelected) tile->DefaultColor();
}

}  // namespace game
