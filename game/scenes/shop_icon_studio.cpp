#include "game/scenes/shop_icon_studio.h"

#include "game/art/models/bride.h"
#include "game/scenes/bride_dressing.h"
#include "game/scenes/scene_parts.h"
#include "game/shop/shop_icons.h"
#include "game/shop/shop_model_manager.h"
#include "game/shop/shop_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace game {

using engine::Vector3;

namespace {

// How each kind is framed: where the camera looks, from how far, and the
// bride's turn (180 faces the camera).
struct Framing {
    Vector3 target;  // relative to the head for hair and skin, to the feet for a dress
    float distance;
    float turn;
};

constexpr float kFieldOfView = 24;
// The whole bride, a little from her right, her train and hem in view.
constexpr Framing kDressFraming{{0, 0.86f, 0}, 4.7f, 160};
// The head turned to show a bun, a ponytail or a bob from behind.
constexpr Framing kHairFraming{{0, 0.1f, 0}, 1.85f, 140};
// Face and shoulders from the front: the tone on the face and the arms.
constexpr Framing kSkinFraming{{0, -0.18f, 0}, 2.3f, 180};

const Framing& FramingFor(ShopItem::Type type) {
    switch (type) {
        case ShopItem::Type::WeddingDress:
            return kDressFraming;
        case ShopItem::Type::Hair:
            return kHairFraming;
        case ShopItem::Type::SkinTone:
            break;
    }
    return kSkinFraming;
}

}  // namespace

ShopIconStudio::ShopIconStudio(const ShopSystem& shop) : shop_(shop) {
    engine::World& level = engine::World::Current();
    {
        engine::CurrentWorldScope keep(level);
        world_ = std::make_unique<engine::World>();  // makes itself current until the scope ends
    }
    engine::CurrentWorldScope building(*world_);
    world_->BeginBuild();
    Build();
    world_->EndBuild();
}

ShopIconStudio::~ShopIconStudio() = default;

void ShopIconStudio::Build() {
    engine::GameObject* cam = world_->CreateObject("Icon Camera");
    camera_ = cam->AddComponent<engine::Camera>();
    camera_->fieldOfView = kFieldOfView;
    camera_->nearClipPlane = 0.1f;
    camera_->farClipPlane = 50;
    camera_->clearFlags = engine::CameraClearFlags::SolidColor;
    camera_->backgroundColor = engine::Color(1, 1, 1, 0);  // the tile shows through
    engine::GameObject* sun = world_->CreateObject("Icon Light");
    auto* light = sun->AddComponent<engine::Light>();
    light->shadows = engine::LightShadows::None;
    sun->transform()->localRotation = engine::Quaternion::Euler(35, -30, 0);

    bride_ = scene_parts::SpawnBride();
    manager_ = DressFromShop(bride_);
    manager_->loadCatalogue = nullptr;  // the studio reads and writes no save file
    for (const char* part : {engine::BrideParts::PlainDress, engine::BrideParts::NameFlag})
        if (engine::GameObject* o = scene_parts::FindBelow(bride_, part)) o->SetActive(false);
    head_ = manager_->hairParent;
}

// The item over the default look of the other kinds.
void ShopIconStudio::PutOn(const ShopItem& item) {
    auto pick = [&](ShopItem::Type type) -> const ShopItem* { return item.type == type ? &item : shop_.Default(type); };
    const int dresses = static_cast<int>(manager_->dresses.size());
    if (const ShopItem* hair = pick(ShopItem::Type::Hair); hair && hair->CanDressAs(ShopItem::Type::Hair, dresses))
        manager_->SetHair(hair->hairTemplate, hair->hairMaterial);
    if (const ShopItem* dress = pick(ShopItem::Type::WeddingDress);
        dress && dress->CanDressAs(ShopItem::Type::WeddingDress, dresses))
        manager_->SetDress(dress->dressID, dress->dressMaterial, dress->dressColor);
    if (const ShopItem* skin = pick(ShopItem::Type::SkinTone);
        skin && skin->CanDressAs(ShopItem::Type::SkinTone, dresses))
        manager_->SetSkinTone(*skin);
}

void ShopIconStudio::Frame(const ShopItem& item) {
    const Framing& f = FramingFor(item.type);
    bride_->transform()->localRotation = engine::Quaternion::Euler(0, f.turn, 0);
    const bool onHead = item.type != ShopItem::Type::WeddingDress && head_;
    const Vector3 target = (onHead ? head_->position() : bride_->transform()->position()) + f.target;
    // The bride faces -z once turned 180: the camera stands on that side.
    camera_->transform()->localPosition = target + Vector3(0, 0.12f * f.distance, -f.distance);
    camera_->transform()->LookAt(target);
}

std::shared_ptr<engine::Image> ShopIconStudio::Draw(const ShopItem& item, int size) {
    engine::Renderer* renderer = engine::Renderer::Active();
    if (!renderer) return nullptr;
    {
        engine::CurrentWorldScope dressing(*world_);
        PutOn(item);
        Frame(item);
    }
    return renderer->RenderToImage(*world_, size, size);
}

// A world torn down whole sends no OnDisable: the painter must not
// outlive the baker it calls.
ShopIconBaker::~ShopIconBaker() { ShopIcons::ClearPainter(this); }

void ShopIconBaker::OnEnable() {
    ShopIcons::SetPainter([this](const ShopItem& item) { return Paint(item); }, this);
}

void ShopIconBaker::OnDisable() {
    ShopIcons::ClearPainter(this);
    studio_.reset();
}

std::shared_ptr<engine::Image> ShopIconBaker::Paint(const ShopItem& item) {
    if (!engine::Renderer::Active() || !bride || !bride->shopSystem()) return nullptr;
    if (!studio_) studio_ = std::make_unique<ShopIconStudio>(*bride->shopSystem());
    return studio_->Draw(item, ShopIcons::kIconSize);
}

void ShopIconBaker::Update() {
    if (done_ || ++frames_ <= waitFrames) return;
    ShopSystem* shop = bride ? bride->shopSystem() : nullptr;
    if (!shop || ShopIcons::DrawMissing(*shop, budgetSeconds)) {
        done_ = true;
        studio_.reset();
    }
}

}  // namespace game
