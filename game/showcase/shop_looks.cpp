/*
 * Dresses three brides through the shop's model manager, using items looked up by name in a
 * freshly filled catalogue. The scene builder sets up camera and light and fills the catalogue
 * before the first bride, since dressing searches it. Each bride is then spawned, placed in the
 * row and given one look: hair, dress and skin tone.
 */
#include "game/showcase/shop_looks.h"

#include "game/art/models/bride.h"
#include "game/scenes/bride_dressing.h"
#include "game/scenes/scene_parts.h"
#include "game/shop/gradual_unlock_system.h"
#include "game/shop/shop_content.h"
#include "game/shop/shop_model_manager.h"
#include "game/shop/shop_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/scene/world.h"

namespace game {

namespace {

// Each member is an item name for FindByName, so it has to match a name in the catalogue.
struct Look {
    const char* skinTone;
    const char* weddingDress;
    const char* hair;
};

// Three looks far apart in the catalogue: every dress model but the
// default's, three skin tones, three hair models.
constexpr Look kLooks[] = {
    {"Fair", "Cathedral Train", "Golden Bun"},
    {"Brown", "Lavender Mermaid", "Auburn Bob"},
    {"Dark", "Mint Mini", "Rose Ponytail"},
};

void Dress(engine::GameObject* bride, ShopSystem& shop, const Look& look) {
    ShopModelManager* manager = DressFromShop(bride);
    manager->loadCatalogue = nullptr;  // no save files here: the catalogue as delivered
    for (const char* part : {engine::BrideParts::PlainDress, engine::BrideParts::NameFlag})
        if (engine::GameObject* o = scene_parts::FindBelow(bride, part)) o->SetActive(false);
    const ShopItem* hair = shop.FindByName(look.hair);
    const ShopItem* dress = shop.FindByName(look.weddingDress);
    const ShopItem* skin = shop.FindByName(look.skinTone);
    // A name that is not found gives null and skips just that part; the rest of the look still
    // goes on.
    if (hair) manager->SetHair(hair->hairTemplate, hair->hairMaterial);
    if (dress) manager->SetDress(dress->dressID, dress->dressMaterial, dress->dressColor);
    if (skin) manager->SetSkinTone(*skin);
}

void BuildShopLooks(engine::World& world) {
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 24;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::Bytes(255, 225, 236);
    // Three brides across a portrait screen: far enough back that all fit.
    cam->transform()->localPosition = {0, 1.5f, -10.5f};
    cam->transform()->LookAt({0, 0.9f, 0});
    engine::GameObject* sun = world.CreateObject("Sun");
    sun->AddComponent<engine::Light>();
    sun->transform()->localRotation = engine::Quaternion::Euler(40, -25, 0);

    engine::GameObject* holder = world.CreateObject("Catalogue");
    auto* shop = holder->AddComponent<ShopSystem>();
    auto* unlocks = holder->AddComponent<GradualUnlockSystem>();
    FillCatalogues(*shop, *unlocks);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* bride = scene_parts::SpawnBride();
        // The bool counts as 0 or 1: the brides stand at x -0.85, 0 and 0.85, with the middle one
        // 0.6 further from the camera.
        bride->transform()->localPosition = {-0.85f + 0.85f * i, 0, 0.6f * (i == 1)};
        // The yaws come to 180, 170 and 160 in order of i, so each bride faces a slightly
        // different way.
        bride->transform()->localRotation = engine::Quaternion::Euler(0, 170 + 10.0f * (i == 0) - 10.0f * (i == 2), 0);
        Dress(bride, *shop, kLooks[i]);
    }
}

}  // namespace

void RegisterShopLooks(engine::World& world) {
    world.scenes().Register(kShopLooksScene, "ShopLooks", [&world] { BuildShopLooks(world); });
}

}  // namespace game
