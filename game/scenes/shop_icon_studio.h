// Where the shop's item icons are drawn: a small world of its own, away
// from the level, with a bride, a camera and a light. Each item is put on
// the bride over the catalogue's default look and framed as its kind
// reads best: a wedding dress on the whole bride, a hair style on her head
// turned to show its back, a skin tone on her face and shoulders. The
// level's world stays the current one around every drawing.
#pragma once

#include <memory>

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"

namespace engine {
class Camera;
class GameObject;
class World;
struct Image;
}  // namespace engine

namespace game {

class ShopModelManager;
class ShopSystem;
struct ShopItem;

class ShopIconStudio {
public:
    // The bride's base look is `shop`'s default of each kind.
    explicit ShopIconStudio(const ShopSystem& shop);
    ~ShopIconStudio();
    ShopIconStudio(const ShopIconStudio&) = delete;
    ShopIconStudio& operator=(const ShopIconStudio&) = delete;

    // The item's icon, `size` pixels square with a see-through background;
    // null when nothing renders.
    std::shared_ptr<engine::Image> Draw(const ShopItem& item, int size);

private:
    void Build();
    void PutOn(const ShopItem& item);
    void Frame(const ShopItem& item);

    const ShopSystem& shop_;
    std::unique_ptr<engine::World> world_;
    engine::GameObject* bride_ = nullptr;
    engine::Transform* head_ = nullptr;
    engine::Camera* camera_ = nullptr;
    ShopModelManager* manager_ = nullptr;
};

// On the level scene: draws the catalogue's missing icons a few at a time
// while the level waits for the start tap (a few milliseconds a frame,
// after the first frames are on screen), and lends its studio to the shop
// for an icon asked for before then. Its studio goes once every icon is
// drawn, and with the scene.
class ShopIconBaker : public engine::Behaviour {
public:
    ShopModelManager* bride = nullptr;  // the player's bride: her catalogue
    double budgetSeconds = 0.004;       // of each frame
    int waitFrames = 3;                 // before the first drawing

    ~ShopIconBaker() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::shared_ptr<engine::Image> Paint(const ShopItem& item);
    std::unique_ptr<ShopIconStudio> studio_;
    int frames_ = 0;
    bool done_ = false;
};

}  // namespace game
