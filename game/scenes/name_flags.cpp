#include "game/scenes/name_flags.h"

#include <memory>

#include "game/art/models/bride.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_kit.h"
#include "platform/render/material.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/world_label.h"

namespace game {

namespace {

// The cloth hangs right of the pole, its middle 0.17 out and 0.39 up; the
// name runs across its lower band.
constexpr engine::Vector3 kClothName{0.17f, 0.32f, 0};
constexpr size_t kClothSlot = 1;  // the model's flag: pole, cloth, knob

engine::Material* ClothOf(engine::GameObject* pole) {
    auto* r = pole ? pole->GetComponent<engine::MeshRenderer>() : nullptr;
    // Its own copy: the picture is this bride's, not every flag's.
    return r && r->materials().size() > kClothSlot ? r->materials()[kClothSlot].get() : nullptr;
}

}  // namespace

engine::GameObject* FlagsCanvas() {
    engine::World& world = engine::World::Current();
    if (engine::GameObject* canvas = world.Find(kNameFlagsCanvas)) return canvas;
    return ui::Canvas(kNameFlagsCanvas, -1);
}

NameFlag BuildNameFlag(const std::string& objectName, engine::GameObject* bride) {
    engine::GameObject* canvas = FlagsCanvas();
    // A point, so the widgets centred on it sit on the cloth.
    engine::GameObject* root = ui::Element(canvas->transform(), objectName, {0, 0}, {0, 0}, {0, 0});
    auto* follow = root->AddComponent<engine::WorldLabel>();
    engine::GameObject* pole = bride ? scene_parts::FindPart(bride, engine::BrideParts::NameFlag) : nullptr;
    if (pole) {
        follow->target = pole->transform();
        follow->offset = kClothName;
    } else if (bride) {
        follow->target = bride->transform();
        follow->offset = {0, 2.3f, 0};
    }

    NameFlag out;
    engine::GameObject* picture =
        ui::Element(root->transform(), objectName + "Picture", {0.5f, 0.5f}, {0, 40}, {96, 64});
    out.flag = picture->AddComponent<engine::UIImage>();
    out.flag->raycastTarget = false;
    if (engine::Material* cloth = ClothOf(pole)) {
        // The cloth draws the picture; the widget only holds it.
        out.flag->SetEnabled(false);
        auto* painter = root->AddComponent<FlagCloth>();
        painter->picture = out.flag;
        painter->cloth = cloth;
    }
    out.name = ui::Label(root->transform(), objectName + "Text", "", 30, {0.5f, 0.5f}, {0, 0}, {320, 44});
    out.name->wrap = false;
    return out;
}

void FlagCloth::LateUpdate() {
    if (!cloth) return;
    engine::SpritePtr want = picture && picture->gameObject()->activeInHierarchy() ? picture->sprite : nullptr;
    if (want == shown_) return;
    shown_ = want;
    // The painted bitmap belongs to the sprite; the texture keeps the sprite alive.
    const engine::Image* image = want ? want->ImageAt(kPixelsPerUnit) : nullptr;
    cloth->texture = image ? std::shared_ptr<const engine::Image>(want, image) : nullptr;
}

}  // namespace game
