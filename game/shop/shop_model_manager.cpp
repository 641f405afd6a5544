#include "game/shop/shop_model_manager.h"

#include "game/shop/shop_system.h"
#include "platform/core/debug.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/world.h"

namespace game {

void ShopModelManager::Awake() {
    if (loadCatalogue) shopSystem_ = loadCatalogue();
}

void ShopModelManager::OnEnable() {
    // A scene without a catalogue (a test fixture) keeps the model's own look.
    if (!shopSystem_ || shopSystem_->shopSystemData.shopItems.empty()) return;
    ShopItem* hair = shopSystem_->Equipped(ShopItem::Type::Hair);
    ShopItem* dress = shopSystem_->Equipped(ShopItem::Type::WeddingDress);
    ShopItem* skin = shopSystem_->Equipped(ShopItem::Type::SkinTone);
    if (hair) SetHair(hair->hairTemplate, hair->hairMaterial);
    if (dress) SetDress(dress->dressID, dress->dressMaterial, dress->dressColor);
    if (skin) SetSkinTone(*skin);
    // She starts the race without her wedding dress: a pickup puts it on.
    if (dress && dress->dressID >= 0 && dress->dressID < static_cast<int>(dresses.size()) && dresses[dress->dressID])
        dresses[dress->dressID]->SetActive(false);
}

void ShopModelManager::CollectDress() {
    if (!shopSystem_ || shopSystem_->shopSystemData.shopItems.empty()) return;
    if (ShopItem* dress = shopSystem_->Equipped(ShopItem::Type::WeddingDress))
        SetDress(dress->dressID, dress->dressMaterial, dress->dressColor);
}

void ShopModelManager::SetHair(const engine::Prefab& hairTemplate, const std::shared_ptr<engine::Material>& material) {
    if (currentHairObject) engine::Destroy(currentHairObject);
    currentHairObject = hairTemplate.Instantiate(hairParent);
    if (!currentHairObject) return;
    if (auto* r = currentHairObject->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(material);
}

void ShopModelManager::SetDress(int id, const std::shared_ptr<engine::Material>& material, engine::Color color) {
    // A stored dressID can lie past the bride's dresses: the one shown stays.
    if (id < 0 || id >= static_cast<int>(dresses.size()) || !dresses[id]) {
        engine::Debug::Log("ShopModelManager: no dress model " + std::to_string(id) + " of " +
                           std::to_string(dresses.size()) + "; the dress stays as it is");
        return;
    }
    for (engine::GameObject* d : dresses)
        if (d) d->SetActive(false);
    engine::GameObject* dress = dresses[id];
    // The bride's dresses are models of their own: the mesh sits on a child.
    if (auto* r = dress->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)) r->SetSharedMaterial(material);
    dress->SetActive(true);
    currentDressID = id;
    if (dressChanged) dressChanged(dress, color);
}

void ShopModelManager::SetSkinTone(const ShopItem& item) {
    if (faceMesh) faceMesh->SetSharedMaterial(item.faceMaterial);
    if (bodyMesh) {
        std::vector<std::shared_ptr<engine::Material>> list = bodyMesh->sharedMaterials();
        // The first two slots are skin; the rest (underwear) stay.
        if (list.size() < 2) list.resize(2);
        list[0] = list[1] = item.skinMaterial;
        bodyMesh->SetSharedMaterials(std::move(list));
    }
    if (skinToneChanged) skinToneChanged(item);
}

void ShopModelManager::PutOn(ShopItem::Type kind, const ShopItem& item) {
    switch (kind) {
        case ShopItem::Type::SkinTone:
            SetSkinTone(item);
            break;
        case ShopItem::Type::WeddingDress:
            SetDress(item.dressID, item.dressMaterial, item.dressColor);
            break;
        case ShopItem::Type::Hair:
            SetHair(item.hairTemplate, item.hairMaterial);
            break;
    }
}

}  // namespace game
