#include "game/scenes/shop_screen_parts.h"

#include <utility>

#include "game/art/models/shop_stage.h"
#include "game/art/particles/particle_presets.h"
#include "game/art/ui/ui_art.h"
#include "game/flow/level_controller.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/shop_screen.h"
#include "game/scenes/ui_kit.h"
#include "game/shop/page_section.h"
#include "game/shop/shop_object.h"
#include "game/shop/ui_shop_item.h"
#include "game/shop/ui_shop_system.h"
#include "game/shop/ui_shop_widgets.h"
#include "platform/render/camera.h"
#include "platform/render/spawn_model.h"
#include "platform/scene/world.h"
#include "platform/sdk/advertising.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

engine::UIImage* Image(GameObject* o, engine::SpritePtr sprite, engine::Color color) {
    auto* img = o->AddComponent<engine::UIImage>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

// Far below the water, where the stage camera sees nothing of the level.
constexpr Vector3 kStageAt{0, -300, 0};

// The stage's podium (which turns) and backdrop (which stands), built once
// per run: every level scene has the same stage.
const std::pair<engine::ModelData, engine::ModelData>& StageModels() {
    static const std::pair<engine::ModelData, engine::ModelData> models = [] {
        engine::ModelData model = engine::BuildShopStage();
        std::pair<engine::ModelData, engine::ModelData> out;
        out.first.name = "ShopPodium";
        out.second.name = "ShopBackdrop";
        out.first.parts.push_back(model.parts[0]);
        out.second.parts.push_back(model.parts[1]);
        return out;
    }();
    return models;
}

}  // namespace

engine::Prefab ShopPageTemplate() {
    return engine::Prefab("ShopPage", [](engine::Transform* parent) {
        GameObject* page = ui::Element(parent, "Page", {0, 0.5f}, {0, 0}, shop_layout::kListSize);
        // Clear, but it takes the pointer: a swipe may start between tiles.
        Image(page, nullptr, engine::Color::clear());
        auto* grid = page->AddComponent<PageGrid>();
        grid->columns = 3;
        grid->cell = shop_layout::kTileStep;
        grid->top = (shop_layout::kListSize.y - 3 * shop_layout::kTileStep.y) / 2;
        return page;
    });
}

engine::Prefab ShopTileTemplate() {
    return engine::Prefab("ShopTile", [](engine::Transform* parent) {
        using engine::UIArt::kPink;
        GameObject* o = ui::Element(parent, "Tile", kCentre, {0, 0}, shop_layout::kTileSize);
        auto* tile = o->AddComponent<ShopSystemUIItem>();
        // A pink ring round the tile whose item the bride shows: a larger
        // pink panel behind the tile's own.
        GameObject* frame =
            ui::Element(o->transform(), "PreviewFrame", kCentre, {0, 0}, shop_layout::kTileSize + Vector2{18, 18});
        ui::Panel(frame)->color = engine::UIArt::kPink;
        frame->SetActive(false);
        tile->previewFrame = frame;
        auto* bg = ui::Panel(ui::FullScreen(o->transform(), "Background"));
        tile->boughtColor = engine::Color::white();
        tile->noBuyColor = engine::Color::Bytes(255, 226, 236);
        tile->parentImage = bg;
        tile->button = o->AddComponent<engine::Button>();
        tile->button->targetGraphic = bg;
        // A plain disc of the item's colour on a pink rim until the item has an icon.
        GameObject* rim = ui::Element(o->transform(), "IconRim", {0.5f, 1}, {0, -16}, {148, 148});
        Image(rim, engine::UIArt::Circle(), engine::UIArt::kLightPink)->raycastTarget = false;
        tile->swatchRim = rim;
        // Centred on the rim, at the swatch's size or the larger icon's.
        GameObject* icon = ui::Element(o->transform(), "Icon", {0.5f, 1}, {0, -90}, {132, 132});
        icon->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        tile->itemIcon = Image(icon, engine::UIArt::Circle(), engine::Color::white());
        tile->itemIcon->raycastTarget = false;
        tile->swatch = engine::UIArt::Circle();
        tile->nameText = ui::Label(o->transform(), "Name", "", 30, {0.5f, 0}, {0, 14}, {290, 56});
        tile->nameText->color = engine::UIArt::kPlum;
        tile->nameText->outlineWidth = 0;
        tile->nameText->shadowOffset = {0, 0};
        tile->nameText->raycastTarget = false;
        GameObject* badge = ui::Element(o->transform(), "Badge", {1, 1}, {8, 8}, {84, 84});
        tile->usageTypeImage = Image(badge, nullptr, engine::Color::white());
        tile->usageTypeImage->raycastTarget = false;
        // The price: a pink pill with a diamond in the corner facing the badge's.
        GameObject* pill = ui::Element(o->transform(), "PriceBadge", {0, 1}, {-6, 6}, {150, 46});
        Image(pill, engine::UIArt::Bar(), kPink)->type = engine::UIImage::Type::Sliced;
        pill->GetComponent<engine::UIImage>()->raycastTarget = false;
        GameObject* gem = ui::Element(pill->transform(), "PriceGem", {0, 0.5f}, {6, 0}, {36, 36});
        Image(gem, engine::UIArt::Diamond(), engine::Color::white())->raycastTarget = false;
        tile->priceText = ui::Label(pill->transform(), "Price", "", 30, {0.5f, 0.5f}, {16, 2}, {110, 46});
        tile->priceText->raycastTarget = false;
        return o;
    });
}

engine::Prefab ShopDotTemplate() {
    return engine::Prefab("ShopDot", [](engine::Transform* parent) {
        GameObject* o = ui::Element(parent, "Dot", kCentre, {0, 0}, {34, 34});
        auto* dot = o->AddComponent<PageSection>();
        GameObject* on = ui::Element(o->transform(), "On", kCentre, {0, 0}, {34, 34});
        Image(on, engine::UIArt::Circle(), engine::UIArt::kPink);
        GameObject* off = ui::Element(o->transform(), "Off", kCentre, {0, 0}, {24, 24});
        Image(off, engine::UIArt::Circle(), engine::UIArt::kLightPink);
        dot->selected = on;
        dot->unselected = off;
        off->SetActive(false);
        return o;
    });
}

ShopObject* BuildShopStage(GameObject*& sparkle) {
    engine::World& world = engine::World::Current();
    GameObject* stage = world.CreateObject(shop_names::kStage);
    stage->transform()->localPosition = kStageAt;
    auto* shop = stage->AddComponent<ShopObject>();

    GameObject* turntable = scene_parts::Child("Turntable", stage);
    const auto& [podium, backdrop] = StageModels();
    engine::SpawnModel(podium, turntable->transform());
    engine::SpawnModel(backdrop, stage->transform());
    GameObject* pose = scene_parts::Child("ShopModel", turntable, {0, engine::kShopStageTop, 0});
    pose->transform()->localRotation = engine::Quaternion::Euler(0, 180, 0);  // facing the camera
    shop->turntable = turntable->transform();
    shop->modelTransform = pose->transform();

    // The stage's own camera, shown with the stage: it replaces the follow
    // camera while the shop is open, framing the bride in the upper half,
    // over the lists.
    GameObject* cam = scene_parts::Child(shop_names::kStageCamera, stage, {0, 1.3f, -7.4f});
    cam->transform()->LookAt(kStageAt + Vector3{0, 0.28f, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 34;
    camera->farClipPlane = 40;
    camera->depth = 2;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::Bytes(255, 214, 229);

    sparkle = scene_parts::Child(shop_names::kBuySparkle, stage, {0, 1.1f, -0.3f});
    AddParticles(sparkle, ParticlePreset::PickupBurst);
    sparkle->SetActive(false);
    return shop;
}

}  // namespace game
