// One cosmetic of the shop: a skin tone, a wedding dress or a hair style.
// A content record that lives for the whole run: the shop file is loaded
// into it and the shop and the offers change it in place, so every scene
// sees one state. Only seven of its fields are ever stored; the pictures,
// materials, colours and the hair template stay with the content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/prefab.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace game {

struct ShopItem {
    enum class Type : int32_t { SkinTone = 0, WeddingDress = 1, Hair = 2 };
    enum class UsageType : int32_t { Normal = 0, Rewarding = 1, Unlockable = 2 };
    static constexpr int kTypeCount = 3;

    std::string itemName;  // the key by which the shop file's merge matches entries
    int32_t price = 0;     // in diamonds
    std::shared_ptr<const engine::Sprite> itemIcon;
    bool isSelected = false;  // the equipped one of its type
    bool isBought = false;
    Type type = Type::SkinTone;
    UsageType usageType = UsageType::Normal;
    bool SkinActive = false;  // content flag only
    std::shared_ptr<engine::Material> faceMaterial;
    std::shared_ptr<engine::Material> skinMaterial;
    bool DressActive = false;  // content flag only
    int32_t dressID = 0;       // index into the bride's dress models
    std::shared_ptr<engine::Material> dressMaterial;
    engine::Color dressColor = engine::Color::white();  // the torn dress takes it
    bool HairActive = false;                            // content flag only
    engine::Prefab hairTemplate;
    std::shared_ptr<engine::Material> hairMaterial;

    // The stored members, in declaration order: the shop file's layout.
    template <class V>
    void Visit(V& v) {
        v("itemName", itemName);
        v("price", price);
        v("isSelected", isSelected);
        v("isBought", isBought);
        v("type", type);
        v("usageType", usageType);
        v("dressID", dressID);
    }

    // A fresh record carrying only the stored fields, every reference empty.
    ShopItem StoredCopy() const;
    // Copies the stored fields of `stored` into this entry.
    void TakeStored(const ShopItem& stored);
    // Whether the entry has what dressing the bride as its type needs: an
    // entry typed by a stored file may lack it, and a stored dressID may
    // lie past the bride's `dressModels` dresses.
    bool CanDress(int dressModels) const { return CanDressAs(type, dressModels); }
    // Whether it has the content for dressing the bride as `kind`.
    bool CanDressAs(Type kind, int dressModels) const;
};

const char* TypeName(ShopItem::Type type);

// The shop file's record: every entry in catalogue order.
struct ShopSystemData {
    std::vector<ShopItem> shopItems;
    template <class V>
    void Visit(V& v) {
        v("shopItems", shopItems);
    }
};

}  // namespace game
