/*
 * Builds a scene that shows the whole catalogue as a grid of captioned icon tiles. The builder
 * fills the catalogue, lays out one empty image per item and lists those images in the sheet
 * behaviour. On its first update the behaviour lends a painter to the icon store, fetches the
 * icons by catalogue index, takes the painter back and logs the count and the time.
 */
#include "game/showcase/shop_icon_sheet.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "game/scenes/shop_icon_studio.h"
#include "game/shop/gradual_unlock_system.h"
#include "game/shop/shop_content.h"
#include "game/shop/shop_icons.h"
#include "game/shop/shop_system.h"
#include "platform/core/debug.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace {

using engine::Vector2;

constexpr int kColumns = 4;
constexpr float kCell = 262, kIcon = 236, kTop = 1880;

// `at` is the element's centre, measured from the parent's lower-left corner. AnchorAt places the
// element's own lower-left corner instead, hence the half size taken off.
engine::GameObject* Element(const std::string& name, engine::GameObject* parent, Vector2 at, Vector2 size) {
    engine::GameObject* o = engine::World::Current().CreateObject(name, parent->transform());
    o->AddComponent<engine::RectTransform>()->AnchorAt({0, 0}, at - size * 0.5f, size);
    return o;
}

// Draws every icon on its first frame (the renderer is ready by then) and
// hands each to its tile.
class IconSheet : public engine::Behaviour {
public:
    ShopSystem* shop = nullptr;
    std::vector<engine::UIImage*> tiles;  // one per catalogue entry

    void Update() override {
        if (drawn_ || !shop) return;
        // Set before the work starts, so the icons are drawn once however many updates follow.
        drawn_ = true;
        const auto start = std::chrono::steady_clock::now();
        {
            ShopIconStudio studio(*shop);
            // The painter holds the studio by reference, so ClearPainter must run before this
            // block ends and the studio is destroyed; `this` names the owner in both calls.
            ShopIcons::SetPainter([&studio](const ShopItem& item) { return studio.Draw(item, ShopIcons::kIconSize); },
                                  this);
            int drawn = 0;
            // tiles[i] pairs with shopItems[i], so the catalogue must not be reordered or
            // shortened after the tiles are made.
            for (size_t i = 0; i < tiles.size(); ++i)
                if ((tiles[i]->sprite = ShopIcons::IconFor(shop->shopSystemData.shopItems[i]))) ++drawn;
            ShopIcons::ClearPainter(this);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            char line[96];
            std::snprintf(line, sizeof line, "shop icons: %d of %zu drawn in %.1f ms", drawn, tiles.size(), ms);
            engine::Debug::Log(line);
        }
    }

private:
    bool drawn_ = false;
};

void BuildShopIconSheet(engine::World& world) {
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::Bytes(255, 225, 236);

    engine::GameObject* holder = world.CreateObject("Catalogue");
    auto* shop = holder->AddComponent<ShopSystem>();
    auto* unlocks = holder->AddComponent<GradualUnlockSystem>();
    FillCatalogues(*shop, *unlocks);

    engine::GameObject* ui = world.CreateObject("Icon Sheet");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::CanvasScaler>();
    auto* sheet = ui->AddComponent<IconSheet>();
    sheet->shop = shop;
    const std::vector<ShopItem>& items = shop->shopSystemData.shopItems;
    for (size_t i = 0; i < items.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Columns are 270 units wide: the first row's centres lie at x 135, 405, 675 and 945, y
        // 1749, and each further row is 308 lower to leave room for the name.
        const Vector2 at{(col + 0.5f) * (1080.0f / kColumns), kTop - kCell * 0.5f - row * (kCell + 46)};
        engine::GameObject* tile = Element(items[i].itemName + " Tile", ui, at, {kIcon + 12, kIcon + 12});
        auto* back = tile->AddComponent<engine::UIImage>();
        back->color = engine::Color::Bytes(255, 255, 255, 150);
        auto* icon = Element(items[i].itemName + " Icon", tile, Vector2{kIcon + 12, kIcon + 12} * 0.5f, {kIcon, kIcon})
                         ->AddComponent<engine::UIImage>();
        icon->preserveAspect = true;
        sheet->tiles.push_back(icon);
        // Centred 145 below the tile's centre and 40 high, so its top edge falls one unit under
        // the tile, whose half height is 124.
        auto* name = Element(items[i].itemName + " Name", ui, at - Vector2{0, kCell * 0.5f + 14}, {kCell, 40})
                         ->AddComponent<engine::Text>();
        name->text = items[i].itemName;
        name->fontSize = 30;
        name->color = engine::Color::Bytes(120, 60, 90);
    }
}

}  // namespace

void RegisterShopIconSheet(engine::World& world) {
    world.scenes().Register(kShopIconSheetScene, "ShopIcons", [&world] { BuildShopIconSheet(world); });
}

}  // namespace game
