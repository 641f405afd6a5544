/*
 * Swaps the running level's view for the shop and back, using the player's own bride as the model
 * on the stage. OpenShop hides the level's canvases and camera, notes her parent and the parts it
 * puts away, and moves her over; CloseShop relies on those notes to undo it. Start decides from
 * the stored diamond count whether the shop button is offered.
 */
#include "game/scenes/shop_screen_controller.h"

#include "game/camera/simple_follow_cam.h"
#include "game/common/show.h"
#include "game/flow/level_controller.h"
#include "game/persistence/stored_keys.h"
#include "game/runners/controller_player.h"
#include "game/shop/page_swiper.h"
#include "game/shop/shop_model_manager.h"
#include "game/shop/shop_object.h"
#include "game/shop/shop_system.h"
#include "game/shop/ui_shop_system.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/storage/stored_settings.h"

namespace game {

// Leaves out lists that are not set, so callers need no null check; without a UI the result is
// empty.
std::vector<PageSwiper*> ShopController::Lists() const {
    std::vector<PageSwiper*> lists;
    if (uIShopSystem)
        for (PageSwiper* list : {uIShopSystem->hairViewPortTransform, uIShopSystem->dressViewPortTransform,
                                 uIShopSystem->skinToneViewPortTransform})
            if (list) lists.push_back(list);
    return lists;
}

void ShopController::OnEnable() {
    if (!levelController) levelController = engine::FindObjectOfType<LevelController>();
    // The level's camera is reached through its follow component, because the shop stage has a
    // camera too and a search by camera type could find that one.
    if (auto* follow = engine::FindObjectOfType<SimpleFollowCam>())
        startCamera = follow->GetComponent<engine::Camera>();
    if (shopObject) SetShown(shopObject->gameObject(), false);
}

void ShopController::Start() {
    engine::StoredSettings& settings = engine::StoredSettings::Shared();
    // Once the key is stored the button is left alone, even if spending later takes the count
    // below ShopTutWallet. Until then nothing is written, so each new level checks again.
    if (StoredKeys::Has(settings, StoredKeys::ShopTut)) return;
    if (StoredKeys::Read(settings, StoredKeys::DiamondCount) < StoredKeys::ShopTutWallet) {
        SetShown(shopBTN, false);
    } else {
        SetShown(shopBTN, true);
        settings.SetInt(StoredKeys::ShopTut.name, StoredKeys::ShopTutValue);
    }
}

void ShopController::OpenShop() {
    // Once per level scene, and never in the race: the button is gone by then,
    // but a script or a second tap in the same frame may still call.
    if (open_ || opened_ || LevelController::gameRunning || !player || !shopObject) return;
    open_ = opened_ = true;
    SetShown(underWear, false);
    putAway_.clear();
    // Only parts that are active now are noted. If the plain dress is on and the name flag is off,
    // the dress alone returns on closing and the flag stays hidden.
    for (engine::GameObject* o : offStage)
        if (o && o->activeSelf()) {
            putAway_.push_back(o);
            SetShown(o, false);
        }
    SetShown(GameUI, false);
    SetShown(shopBTN, false);
    SetShown(shopCanvas, true);
    SetShown(gameCanvas, false);
    if (startCamera) startCamera->SetEnabled(false);
    if (player->cc) player->cc->SetEnabled(false);
    engine::Transform* bride = player->transform();
    // Has to be read before SetParent below replaces it; CloseShop puts her back under this
    // parent.
    home_ = bride->parent();
    engine::Transform* pose = shopObject->modelTransform ? shopObject->modelTransform : shopObject->transform();
    // She stands on the stage's turntable, which turns her while the shop is open.
    engine::Transform* stand = pose->parent() ? pose->parent() : shopObject->transform();
    // Parent first, then the pose: position and rotation are set in world terms, so they hold
    // whatever the change of parent did to her.
    bride->SetParent(stand);
    bride->localScale = pose->localScale;
    bride->SetPositionAndRotation(pose->position(), pose->rotation());
    SetShown(shopObject->gameObject(), true);
    auto* manager = engine::FindObjectOfType<ShopModelManager>();
    if (ShopSystem* shop = manager ? manager->shopSystem() : nullptr) {
        // The id indexes `dresses`, so it is checked at both ends: with 5 dresses, 0 to 4 pass,
        // while -1 and 5 show nothing.
        const ShopItem* dress = shop->Equipped(ShopItem::Type::WeddingDress);
        if (dress && dress->dressID >= 0 && dress->dressID < static_cast<int>(manager->dresses.size()))
            SetShown(manager->dresses[dress->dressID], true);
    }
    if (uIShopSystem) {
        uIShopSystem->Report("open", "");
        uIShopSystem->SelectTab(0);
    }
}

void ShopController::CloseShop() {
    // open_ is set only after OpenShop has found a player and a stage, which is why both are used
    // below without a check.
    if (!open_) return;
    if (uIShopSystem && uIShopSystem->Busy()) return;  // the video's outcome lands on the open screen
    open_ = false;
    if (uIShopSystem) {
        SetShown(uIShopSystem->buyButton, false);
        SetShown(uIShopSystem->claimButton, false);
        SetShown(uIShopSystem->selectButton, false);
    }
    SetShown(underWear, true);
    for (engine::GameObject* o : putAway_) SetShown(o, true);
    putAway_.clear();
    if (uIShopSystem) uIShopSystem->ResetItem();
    // The lists go back to their first pages while they can still move.
    for (PageSwiper* list : Lists())
        if (list->gameObject()->activeInHierarchy()) list->ResetLocation();
    SetShown(GameUI, true);
    SetShown(shopCanvas, false);
    SetShown(gameCanvas, true);
    if (startCamera) startCamera->SetEnabled(true);
    engine::Transform* bride = player->transform();
    bride->SetParent(home_, false);
    // Scale, position and rotation come from the player's stored defaults, not from values noted
    // on opening, and are local, so they count from the parent just restored.
    bride->localScale = player->defaultScale;
    bride->localPosition = player->defaultPos;
    bride->localRotation = player->defaultRot;
    if (player->cc) player->cc->SetEnabled(true);
    SetShown(shopObject->gameObject(), false);
    if (uIShopSystem) uIShopSystem->Report("close", "");
}

}  // namespace game
