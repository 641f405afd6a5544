#include "game/scenes/speed_meter_screen.h"

#include "game/art/anim/animator_controllers.h"
#include "game/art/ui/ui_art.h"
#include "game/finale/speed_meter.h"
#include "game/scenes/ui_kit.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace {

namespace n = speed_meter_names;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
// Above the level screen and its panels, below nothing: the player taps it.
constexpr int kSortingOrder = 40;

GameObject* BuildMeter(engine::Transform* parent) {
    GameObject* root = engine::World::Current().CreateObject(n::kMeter, parent);
    root->SetActive(false);  // taps count only once the throw shows it
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<engine::CanvasScaler>();

    GameObject* dial = ui::Element(root->transform(), n::kDial, kBottom, {0, 330}, {640, 360});
    dial->AddComponent<engine::UIImage>()->sprite = engine::UIArt::SpeedMeterDial();
    // The needle turns about its hub, which sits on the dial's hub (8 of the dial's 144 rows up).
    GameObject* needle = ui::Element(dial->transform(), n::kNeedle, kBottom, {0, 360 * 8.0f / 144}, {44, 236});
    needle->GetComponent<engine::RectTransform>()->pivot = {0.5f, 12.0f / 128};
    needle->AddComponent<engine::UIImage>()->sprite = engine::UIArt::SpeedMeterNeedle();
    auto* swing = dial->AddComponent<engine::Animator>(engine::AnimatorControllers::SpeedMeterNeedle(n::kNeedle));

    engine::Text* hint =
        ui::Label(root->transform(), n::kTutorial, "Tap in the green!", 64, kBottom, {0, 800}, {1000, 90});
    hint->gameObject()->SetActive(false);
    ui::Label(dial->transform(), "SpeedMeterTitle", "THROW!", 64, kCentre, {0, 215}, {600, 90});

    auto* meter = root->AddComponent<SpeedMeter>();
    meter->animator = swing;
    meter->ibre = needle;
    meter->tutorial = hint->gameObject();
    return root;
}

}  // namespace

engine::Prefab SpeedMeterTemplate() { return engine::Prefab(n::kMeter, BuildMeter); }

}  // namespace game
