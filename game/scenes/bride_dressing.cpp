#include "game/scenes/bride_dressing.h"

#include "game/art/models/bride.h"
#include "game/persistence/data_manager.h"
#include "game/pickups/clothes_organizer.h"
#include "game/scenes/scene_parts.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_model_manager.h"
#include "game/shop/shop_system.h"
#include "platform/render/material.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/game_object.h"

namespace game {

using scene_parts::FindBelow;

namespace {

// The outfit's view of the shop's dressing: the outfit knows model managers,
// the shop knows nothing of outfits.
class ShopDressing : public engine::Behaviour, public ModelManager {
public:
    ShopModelManager* manager = nullptr;
    void CollectDress() override {
        if (manager) manager->CollectDress();
    }
};

}  // namespace

void JoinOutfit(engine::GameObject* bride, ClothesOrganizer* outfit) {
    auto* manager = bride ? bride->GetComponent<ShopModelManager>() : nullptr;
    if (!manager || !outfit) return;
    auto* seam = bride->AddComponent<ShopDressing>();
    seam->manager = manager;
    outfit->modelManager = seam;
    manager->dressChanged = [outfit](engine::GameObject* dress, engine::Color tornColor) {
        outfit->weddingDress = dress;
        outfit->dressTearedColor = tornColor;
    };
    // The body under a wedding dress in the shop's tone: the outfit's clipped
    // skin was made from the model's own tone, before the shop dressed her,
    // and would show her legs below a short dress in another colour.
    manager->skinToneChanged = [outfit](const ShopItem& skinTone) {
        if (!skinTone.skinMaterial) return;
        outfit->clippedMat = skinTone.skinMaterial->Clone();
        outfit->clippedMat->name = "BodyClipped";
    };
}

ShopModelManager* DressFromShop(engine::GameObject* bride) {
    using namespace engine::BrideParts;
    auto* manager = bride->AddComponent<ShopModelManager>();
    if (engine::GameObject* head = FindBelow(bride, "Head")) manager->hairParent = head->transform();
    for (const char* name : {WeddingDress1, WeddingDress2, WeddingDress3, WeddingDress4, WeddingDress5})
        manager->dresses.push_back(FindBelow(bride, name));
    if (engine::GameObject* face = FindBelow(bride, Face))
        manager->faceMesh = face->GetComponent<engine::MeshRenderer>();
    if (engine::GameObject* body = FindBelow(bride, Body))
        manager->bodyMesh = body->GetComponent<engine::SkinnedMeshRenderer>();
    manager->currentHairObject = FindBelow(bride, Hair1);  // replaced by the equipped hair
    manager->loadCatalogue = []() -> ShopSystem* {
        DataManager* data = DataManager::Instance();
        if (!data) return nullptr;
        data->Init();
        return data->shopSystem;
    };
    return manager;
}

}  // namespace game
