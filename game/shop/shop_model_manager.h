// Dresses the player's bride in the shop's items: the skin tone swaps the
// face and body materials, a wedding dress shows one of the bride's dress
// models with the dress's material, and a hair style replaces the hair
// model. On creation it has the save files loaded, so the equipped items are
// the player's before anything reads them; when enabled it puts them on.
#pragma once

#include <functional>
#include <vector>

#include "game/shop/shop_item.h"
#include "platform/core/color.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"

namespace engine {
class Material;
class SceneRenderer;
class Transform;
}  // namespace engine

namespace game {

class ShopSystem;

class ShopModelManager : public engine::Behaviour {
public:
    engine::Transform* hairParent = nullptr;   // the head bone
    std::vector<engine::GameObject*> dresses;  // the bride's dress models; a dressID picks one
    int currentDressID = 0;
    engine::GameObject* currentHairObject = nullptr;
    engine::SceneRenderer* faceMesh = nullptr;
    engine::SceneRenderer* bodyMesh = nullptr;
    // Set in the scene: loads the save files once per run (the data
    // manager's Init) and gives the catalogue they were loaded into.
    std::function<ShopSystem*()> loadCatalogue;
    // Told the dress model shown and its torn-dress colour (the outfit).
    std::function<void(engine::GameObject* dress, engine::Color tornColor)> dressChanged;
    // Told each skin tone put on (the outfit: the body under a dress keeps it).
    std::function<void(const ShopItem& skinTone)> skinToneChanged;

    void Awake() override;
    void OnEnable() override;

    void CollectDress();  // the player picked up a wedding dress
    void SetHair(const engine::Prefab& hairTemplate, const std::shared_ptr<engine::Material>& material);
    void SetDress(int id, const std::shared_ptr<engine::Material>& material, engine::Color color);
    void SetSkinTone(const ShopItem& item);
    // Puts `item` on the bride as the `kind` it is shown as (one of the three above).
    void PutOn(ShopItem::Type kind, const ShopItem& item);

    ShopSystem* shopSystem() const { return shopSystem_; }

private:
    ShopSystem* shopSystem_ = nullptr;
};

}  // namespace game
