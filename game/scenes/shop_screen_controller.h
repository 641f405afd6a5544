// Opens and closes the shop screen and decides whether its button is
// offered: the bride steps from the start of the track onto the stage,
// whose camera takes over from the follow camera, and back in her equipped
// outfit when the shop closes.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class ControllerPlayer;
class LevelController;
class PageSwiper;
class ShopObject;
class UIShopSystem;

class ShopController : public engine::Behaviour {
public:
    engine::Camera* startCamera = nullptr;  // the follow camera's, found when enabled
    engine::GameObject* GameUI = nullptr;   // the level screen's interface
    engine::GameObject* shopBTN = nullptr;
    ControllerPlayer* player = nullptr;
    ShopObject* shopObject = nullptr;
    engine::GameObject* shopCanvas = nullptr;
    engine::GameObject* gameCanvas = nullptr;  // the level's other screen canvas (the name flags)
    LevelController* levelController = nullptr;
    UIShopSystem* uIShopSystem = nullptr;
    engine::GameObject* underWear = nullptr;
    // What she wears or carries on the track but not on the stage (the plain
    // dress she starts the race in, her name flag): off while the shop is
    // open, back afterwards if it was shown.
    std::vector<engine::GameObject*> offStage;

    void OnEnable() override;
    void Start() override;  // the shop's introduction

    void OpenShop();   // the shop button
    void CloseShop();  // the close button
    bool isOpen() const { return open_; }

private:
    std::vector<PageSwiper*> Lists() const;
    engine::Transform* home_ = nullptr;  // the node the bride stood under before the shop
    std::vector<engine::GameObject*> putAway_;
    bool open_ = false;
    bool opened_ = false;  // once per level scene
};

}  // namespace game
