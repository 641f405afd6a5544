// The shop screen's logic: three tabs (hair, wedding dress, skin tone), each
// a paged list of tiles sorted by price; a tap previews the item on the
// bride and offers buy, equip or claim-by-video; every change of ownership
// or selection is saved at once. The screen knows the level it stands in
// only through `level`, which the scene fills: the wallet, the video request
// and the save of the shop file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/shop/shop_item.h"
#include "platform/core/color.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"
#include "platform/sdk/notification.h"
#include "platform/ui/sprite.h"

namespace engine {
class Text;
}

namespace game {

class PageSwiper;
class ShopModelManager;
class ShopSystem;
class ShopSystemUIItem;
class CountingText;

// What the screen uses of the level: set by the scene, since the shop sits
// below the levels. Unset members read as an empty wallet and do nothing.
struct ShopLevelHooks {
    std::function<int()> diamonds;              // the wallet's total (globalDiamondCount)
    std::function<void(int price)> spend;       // the wallet's ItemBought
    std::function<void()> rewardedItemAd;       // shows the rewarded video for shop items
    std::function<bool()> videoShowing;         // a rewarded video is on screen
    std::function<void()> saveShopFile;         // the data manager's SaveShopSystemData
    std::function<void(const ShopItem&)> paid;  // the purchase's sound and sparkle
};

// One shop action as it happened, for whoever watches a run (the report).
struct ShopAction {
    std::string action;  // "open", "close", "tab", "preview", "buy", "equip", "claim", "notEnough", "video"
    std::string item;    // the item's name; the tab's name for "tab"; empty otherwise
    int wallet = 0;      // the wallet's total after the action
};
engine::Notification<const ShopAction&>& ShopActions();

class UIShopSystem : public engine::Behaviour {
public:
    static constexpr int kTilesPerPage = 9;

    engine::Prefab pageTemplate;              // one page; a PageGrid on its root places the tiles
    engine::GameObject* enoughGem = nullptr;  // the not-enough-diamonds notice
    engine::Color colorSelected;              // not read
    ShopSystemUIItem* crrItem = nullptr;      // the tile created last while the lists are built
    ShopModelManager* modelManager = nullptr;
    ShopSystem* shopSystem = nullptr;         // the catalogue; the model manager's when not set
    engine::Prefab tileTemplate;              // one tile, with a ShopSystemUIItem on its root
    std::vector<engine::GameObject*> panels;  // the tab pages; index = tab id
    PageSwiper* hairViewPortTransform = nullptr;
    PageSwiper* skinToneViewPortTransform = nullptr;
    PageSwiper* dressViewPortTransform = nullptr;
    engine::GameObject* buyButton = nullptr;  // its child text `buyPriceText` shows the price
    engine::Text* buyPriceText = nullptr;
    engine::GameObject* selectButton = nullptr;
    engine::GameObject* claimButton = nullptr;
    // Per type, the previewed tile (the last tapped) and the equipped tile.
    ShopSystemUIItem* selectedSkinTone = nullptr;
    ShopSystemUIItem* selectedWeddingDress = nullptr;
    ShopSystemUIItem* selectedHair = nullptr;
    ShopSystemUIItem* defaultSkinTone = nullptr;
    ShopSystemUIItem* defaultWeddingDress = nullptr;
    ShopSystemUIItem* defaultHair = nullptr;
    engine::Text* diamondText = nullptr;
    CountingText* diamondCounter = nullptr;  // when set, the total counts to its new value
    engine::SpritePtr selectedSprite, boughtSprite, rewardedSprite, unlockableSprite;
    ShopLevelHooks level;
    ShopItem::Type type = ShopItem::Type::Hair;  // the open tab's
    int currentIndex = 0, bolum = 0, kalan = 0, sayfa = 0;
    std::vector<ShopSystemUIItem*> shopItemList;
    bool valueChange = false;
    bool isSuccess = false;

    void Start() override;

    void SelectTab(int id);  // 0 hair, 1 wedding dress, 2 skin tone
    void Save();
    void CheckIsBoughtAndActivateButton(bool isBought, const std::string& price);
    void SelectItem();  // the equip button
    void BuyItem();     // the buy button
    void ClaimItem();   // the claim button
    void ClaimVideoSuccess();
    void ClaimVideoFail();
    void ViewItem();
    void ResetItem();
    void SetDefaultColorAll();
    void SetDefaultColorAll(ShopItem::Type t);

    ShopSystemUIItem*& Previewed(ShopItem::Type t);
    // Makes the tile the previewed one of its kind; its frame moves with it.
    void Preview(ShopSystemUIItem* tile);
    ShopSystemUIItem*& EquippedTile(ShopItem::Type t);
    PageSwiper* List(ShopItem::Type t) const;
    ShopSystem* catalogue() const;
    int Diamonds() const { return level.diamonds ? level.diamonds() : 0; }
    // While a rewarded video is on screen the screen takes no tap: a tile
    // tapped then would change what the video grants, a buy would charge
    // beside it.
    bool Busy() const { return level.videoShowing && level.videoShowing(); }
    // Says what happened to whoever watches the run.
    void Report(const std::string& action, const std::string& item) const;
    void ShowWallet(bool count);

private:
    void BuildList(ShopItem::Type t, PageSwiper* list);
    void AddPage(PageSwiper* list, int index, const std::vector<ShopItem*>& items, int tiles);
    void HideActionButtons();
    // Shows the action that fits the open tab's previewed tile, if any.
    void ShowActionFor(ShopItem::Type t);
    void Equip(ShopItem::Type t, ShopSystemUIItem* tile);
    void Wear(ShopItem::Type t, ShopSystemUIItem* tile);

    ShopItem* claiming_ = nullptr;  // the item whose video is on, or was last asked for
};

}  // namespace game
