#include "game/scenes/name_flags.h"

#include "game/art/models/bride.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_kit.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/world_label.h"

namespace game {

namespace {

engine::GameObject* FlagsCanvas() {
    engine::World& world = engine::World::Current();
    if (engine::GameObject* canvas = world.Find(kNameFlagsCanvas)) return canvas;
    return ui::Canvas(kNameFlagsCanvas, -1);
}

}  // namespace

NameFlag BuildNameFlag(const std::string& objectName, engine::GameObject* bride) {
    engine::GameObject* canvas = FlagsCanvas();
    engine::GameObject* root = ui::Element(canvas->transform(), objectName, {0, 0}, {0, 0}, {150, 140});
    auto* follow = root->AddComponent<engine::WorldLabel>();
    if (engine::GameObject* pole = bride ? scene_parts::FindPart(bride, engine::BrideParts::NameFlag) : nullptr) {
        follow->target = pole->transform();
        follow->offset = {0.17f, 0.39f, 0};  // the cloth's middle, right of the pole
    } else if (bride) {
        follow->target = bride->transform();
        follow->offset = {0, 2.3f, 0};
    }

    NameFlag out;
    engine::GameObject* picture =
        ui::Element(root->transform(), objectName + "Picture", {0.5f, 0.5f}, {-24, 0}, {96, 64});
    out.flag = picture->AddComponent<engine::UIImage>();
    out.flag->raycastTarget = false;
    out.name = ui::Label(root->transform(), objectName + "Text", "", 34, {0.5f, 0.5f}, {0, -58}, {320, 48});
    out.name->wrap = false;
    return out;
}

}  // namespace game
