/*
 * Builds the shop's canvas, tabs, lists and action buttons and joins them to the two components
 * that run them: ShopController opens and closes the screen, UIShopSystem handles the items.
 * BuildShopScreen creates both first, because the button lambdas made by the helpers capture their
 * pointers. A tap goes through such a lambda to one of the two, and UIShopSystem gets at the
 * wallet, the save file and the video through the callbacks set on its `level`. The canvas is
 * built while active and switched off near the end, so the shop starts closed.
 */
#include "game/scenes/shop_screen.h"

#include "game/art/models/bride.h"
#include "game/art/ui/ui_art.h"
#include "game/flow/level_controller.h"
#include "game/flow/touch_down.h"
#include "game/persistence/data_manager.h"
#include "game/pickups/item_collector.h"
#include "game/runners/controller_player.h"
#include "game/scenes/level_screen.h"
#include "game/scenes/name_flags.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/shop_screen_controller.h"
#include "game/scenes/shop_screen_parts.h"
#include "game/scenes/ui_kit.h"
#include "game/scenes/wallet_screen.h"
#include "game/settings/sfx_manager.h"
#include "game/shop/buttons_group_controller.h"
#include "game/shop/page_section.h"
#include "game/shop/page_swiper.h"
#include "game/shop/shop_object.h"
#include "game/shop/ui_shop_system.h"
#include "game/shop/ui_shop_widgets.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "platform/sdk/advertising.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace n = shop_names;
using engine::GameObject;
using engine::Vector2;

namespace {

// Anchors are fractions of the parent with y growing upwards, so an offset from kTop is negative
// to go down and one from kBottom positive to go up.
constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
// The lower part of the screen holds the lists; the bride stands above.
constexpr float kPanelHeight = 1010;

using ui::Hidden;

// One tab's page: a masked window onto its row of pages, and the dots.
PageSwiper* BuildList(engine::Transform* panelRoot, const char* panelName, const char* listName,
                      engine::CanvasScaler* scaler, std::vector<GameObject*>& panels) {
    // A panel's place in `panels` follows from the order of the BuildList calls: hair 0, dress 1,
    // skin tone 2. That has to match the tab ids.
    GameObject* panel = ui::FullScreen(panelRoot, panelName);
    panels.push_back(panel);
    // Two objects are needed here: the mask stays still on the window while the row inside it,
    // which carries the swiper, slides past.
    GameObject* window =
        ui::Element(panel->transform(), std::string(listName) + "Window", kTop, {0, -130}, shop_layout::kListSize);
    window->AddComponent<engine::RectMask>();
    GameObject* row = ui::Element(window->transform(), listName, kCentre, {0, 0}, shop_layout::kListSize);
    auto* swiper = row->AddComponent<PageSwiper>();
    swiper->canvasScaler = scaler;
    // The dots hang on the panel and not in the window, so the mask does not cut them off.
    GameObject* dots = ui::Element(panel->transform(), std::string(listName) + "Dots", kBottom, {0, 50}, {600, 40});
    auto* control = dots->AddComponent<PageSectionControl>();
    control->pageSectionTemplate = ShopDotTemplate();
    control->spacing = 56;
    swiper->pageSectionControl = control;
    return swiper;
}

GameObject* TabButton(engine::Transform* parent, const char* name, const char* label, float x,
                      std::function<void()> onClick) {
    engine::Button* b = ui::BigButton(parent, name, label, false, kCentre, {x, 0}, {330, 112}, std::move(onClick));
    return b->gameObject();
}

// The top of the screen: close, the title, the wallet.
void BuildTopBar(engine::Transform* root, ShopController* controller, UIShopSystem* shop) {
    ui::BigButton(root, n::kCloseButton, "X", false, {0, 1}, {40, -60}, {140, 140},
                  [controller] { controller->CloseShop(); });
    engine::Text* title = ui::Label(root, "ShopTitle", "SHOP", 96, kTop, {0, -70}, {380, 130});
    title->color = engine::UIArt::kPink;
    title->outlineColor = engine::Color::white();
    // Hung from the top right corner, as the close button is from the top left, so both keep to
    // their edges whatever the screen's width.
    GameObject* counter = ui::Element(root, "ShopDiamonds", {1, 1}, {-40, -70}, {300, 110});
    ui::Panel(counter);
    GameObject* gem = ui::Element(counter->transform(), "ShopDiamondIcon", {0, 0.5f}, {14, 0}, {80, 80});
    gem->AddComponent<engine::UIImage>()->sprite = engine::UIArt::Diamond();
    shop->diamondText = ui::Label(counter->transform(), n::kDiamondText, "0", 62, {1, 0.5f}, {-24, 4}, {190, 100});
    shop->diamondText->color = engine::UIArt::kPink;
    shop->diamondText->outlineWidth = 0;
    // The counter and the shop hold the same label, so a replaced label has to be set in both.
    shop->diamondCounter = counter->AddComponent<CountingText>();
    shop->diamondCounter->text = shop->diamondText;
}

// Over the panel: buy (with the price), equip, claim by video, and the notice.
void BuildActions(engine::Transform* root, UIShopSystem* shop) {
    // Buy, equip and claim share this one place and size and would cover each other if shown
    // together, so all three start hidden. They begin at 1010 + 40 = 1050 from the bottom, 40
    // above the panel's top edge.
    const Vector2 at{0, kPanelHeight + 40}, size{600, 160};
    engine::Button* buy = ui::BigButton(root, n::kBuyButton, "", true, kBottom, at, size, [shop] { shop->BuyItem(); });
    // The gem and the price are children of the button, so they appear and vanish with it.
    GameObject* gem = ui::Element(buy->transform(), "BuyGem", {0, 0.5f}, {150, 6}, {90, 90});
    gem->AddComponent<engine::UIImage>()->sprite = engine::UIArt::Diamond();
    shop->buyPriceText = ui::Label(buy->transform(), n::kBuyPrice, "0", 72, kCentre, {50, 6}, {300, 140});
    shop->buyButton = Hidden(buy->gameObject());
    shop->selectButton = Hidden(ui::BigButton(root, n::kEquipButton, "EQUIP", true, kBottom, at, size, [shop] {
                                    shop->SelectItem();
                                })->gameObject());
    engine::Button* claim =
        ui::BigButton(root, n::kClaimButton, "  FREE", true, kBottom, at, size, [shop] { shop->ClaimItem(); });
    GameObject* video = ui::Element(claim->transform(), "ClaimVideoIcon", {0, 0.5f}, {110, 6}, {96, 96});
    video->AddComponent<engine::UIImage>()->sprite = engine::UIArt::BadgeRewarded();
    shop->claimButton = Hidden(claim->gameObject());

    // Over the buy button it answers, clear of the top bar even on a squat screen.
    GameObject* notice = Hidden(ui::Element(root, n::kEnoughGem, kBottom, {0, kPanelHeight + 60}, {820, 120}));
    ui::Panel(notice)->color = engine::UIArt::kPlum;
    ui::Label(notice->transform(), "EnoughGemText", "Not enough diamonds!", 58, kCentre, {0, 4}, {800, 110});
    notice->AddComponent<PopNotice>();
    shop->enoughGem = notice;
}

// The sound and the sparkle of a purchase.
void Celebrate(GameObject* sparkle) {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySFX(SfxManager::kCoinSfx);
    if (!sparkle) return;
    // Switching the object off and on again starts the effect afresh when an earlier purchase has
    // left it active.
    sparkle->SetActive(false);
    sparkle->SetActive(true);
    if (auto* particles = sparkle->GetComponent<engine::ParticleSystem>()) particles->Play();
}

// Gives UIShopSystem its ways into the level. Without a wallet the count reads 0 and spending does
// nothing; without a sparkle a purchase still plays its sound.
void WireLevel(UIShopSystem* shop, ItemCollector* wallet, GameObject* sparkle) {
    shop->level.diamonds = [wallet] { return wallet ? wallet->globalDiamondCount : 0; };
    shop->level.spend = [wallet](int price) {
        if (wallet) wallet->ItemBought(price);
    };
    shop->level.saveShopFile = [] {
        // The keeper is looked up at each save and not captured, since a later scene's own
        // DataManager destroys itself and the first one stays.
        if (DataManager* data = DataManager::Instance()) data->SaveShopSystemData();
    };
    shop->level.videoShowing = [] { return engine::Advertising::showing(); };
    shop->level.paid = [sparkle](const ShopItem&) { Celebrate(sparkle); };
}

}  // namespace

// A null player still gets a complete shop, but OpenShop then returns at once.
ShopScreen BuildShopScreen(const LevelScreen& screen, const WalletScreen& wallet, ControllerPlayer* player) {
    engine::World& world = engine::World::Current();
    ShopScreen s;
    // Both components live on objects of their own, not on the canvas, which is switched off while
    // the shop is closed and would take them with it.
    auto* controller = world.CreateObject(n::kShopController)->AddComponent<ShopController>();
    auto* shop = world.CreateObject(n::kUIShopSystem)->AddComponent<UIShopSystem>();
    s.controller = controller;
    s.ui = shop;

    // BuildShopStage fills this in and WireLevel copies the pointer into a callback, so the stage
    // has to come first.
    GameObject* sparkle = nullptr;
    controller->shopObject = BuildShopStage(sparkle);
    WireLevel(shop, wallet.collector, sparkle);
    // The claim's video is the level controller's shop-item video, which
    // pays the claim through ClaimVideoSuccess once per show.
    if (LevelController* lc = screen.levelController)
        shop->level.rewardedItemAd = [lc] { lc->RewardedItemAd(); };

    GameObject* canvas = ui::Canvas(n::kCanvas, 5);
    s.canvas = canvas;
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    engine::Transform* root = canvas->transform();
    BuildTopBar(root, controller, shop);

    // The panel starts 30 below the screen's edge and is 30 taller to make up for it: -30 + 1040
    // puts its top at 1010, which is kPanelHeight, with the lowest strip out of sight.
    GameObject* panel = ui::Element(root, "ShopPanel", kBottom, {0, -30}, {1100, kPanelHeight + 30});
    ui::Panel(panel);
    // Tabs in the order of their ids: 0 hair, 1 wedding dress, 2 skin tone.
    GameObject* tabs = ui::Element(panel->transform(), n::kTabs, kTop, {0, -24}, {1040, 112});
    auto* group = tabs->AddComponent<ButtonsGroupController>();
    group->bIsExclusive = true;
    group->bEnforceOneActive = true;
    group->activeSprite = engine::UIArt::PinkButton();
    group->deActiveSprite = engine::UIArt::WhiteButton();
    // Both arrays are indexed by tab id. A further tab needs an entry in each, a higher loop bound
    // and a BuildList call in the same position.
    const char* names[] = {n::kHairTab, n::kDressTab, n::kSkinToneTab};
    const char* labels[] = {"HAIR", "DRESS", "SKIN"};
    // (id - 1) * 345 centres the row: -345, 0 and 345. With buttons 330 wide that leaves gaps of
    // 15, and the outer edges at 510 either side fit the bar's half width of 520. The lambda
    // copies `id`, so each button keeps its own number.
    for (int id = 0; id < 3; ++id)
        TabButton(tabs->transform(), names[id], labels[id], (id - 1) * 345.0f, [shop, group, id] {
            group->NotifySelection(id);
            shop->SelectTab(id);
        });
    shop->hairViewPortTransform = BuildList(panel->transform(), n::kHairPanel, n::kHairList, scaler, shop->panels);
    shop->dressViewPortTransform = BuildList(panel->transform(), n::kDressPanel, n::kDressList, scaler, shop->panels);
    shop->skinToneViewPortTransform =
        BuildList(panel->transform(), n::kSkinTonePanel, n::kSkinToneList, scaler, shop->panels);
    // Starts at 1 to leave the hair panel active, the same tab that OpenShop selects.
    for (size_t k = 1; k < shop->panels.size(); ++k) shop->panels[k]->SetActive(false);
    BuildActions(root, shop);

    shop->pageTemplate = ShopPageTemplate();
    shop->tileTemplate = ShopTileTemplate();
    shop->selectedSprite = engine::UIArt::BadgeSelected();
    shop->boughtSprite = engine::UIArt::BadgeBought();
    shop->rewardedSprite = engine::UIArt::BadgeRewarded();
    shop->unlockableSprite = engine::UIArt::BadgeLocked();
    shop->colorSelected = engine::UIArt::kPink;
    canvas->SetActive(false);

    controller->GameUI = screen.canvas;
    controller->shopBTN = screen.touchDown ? screen.touchDown->shopButton : nullptr;
    controller->player = player;
    controller->shopCanvas = canvas;
    // Found by name, so the name flags' canvas has to be built before the shop.
    controller->gameCanvas = world.Find(kNameFlagsCanvas);
    controller->levelController = screen.levelController;
    controller->uIShopSystem = shop;
    if (player) {
        // The search is limited to the player's own object, because the other runners come from
        // the same model and have parts of the same names.
        controller->underWear = scene_parts::FindBelow(player->gameObject(), engine::BrideParts::Underwear);
        // A part the model lacks goes into the list as null, and OpenShop passes over it.
        for (const char* part : {engine::BrideParts::PlainDress, engine::BrideParts::NameFlag})
            controller->offStage.push_back(scene_parts::FindBelow(player->gameObject(), part));
    }
    // Without a shop button the screen is still built and wired; there is just no tap here that
    // opens it.
    if (controller->shopBTN)
        if (auto* b = controller->shopBTN->GetComponent<engine::Button>())
            b->onClick.AddListener([controller] { controller->OpenShop(); });
    return s;
}

}  // namespace game
