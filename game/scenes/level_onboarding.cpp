#include "game/scenes/level_onboarding.h"

#include <string>

#include "game/art/anim/animator_controllers.h"
#include "game/art/models/bride.h"
#include "game/art/ui/onboarding_art.h"
#include "game/art/ui/ui_art.h"
#include "game/runners/controller_fake.h"
#include "game/runners/shortcut_onboarding.h"
#include "game/scenes/name_flags.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_kit.h"
#include "platform/anim/animator.h"
#include "platform/core/quaternion.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/world_label.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace n = onboarding_names;

constexpr float kMoverRadius = 0.3f, kMoverHeight = 1.7f, kMoverLift = 0.02f;

// A scripted bride stands still, her mover switched off so nobody bumps into
// her, until the demonstration starts her. She carries no "Bridge" tag: she
// only shows the way, so she takes no pickup, trips no obstacle, starts no
// trigger and never finishes.
ControllerFake* BuildScriptedBride(const ScriptedBrideSpec& spec, size_t index, GameObject* group) {
    engine::World& world = engine::World::Current();
    GameObject* runner = world.CreateObject("FakeBride" + std::to_string(index + 1), group->transform());
    runner->transform()->localPosition = spec.position;
    runner->transform()->localRotation = engine::Quaternion::Euler(0, spec.rotationY, 0);
    auto* mover = runner->AddComponent<engine::CharacterController>();
    mover->radius = kMoverRadius;
    mover->height = kMoverHeight;
    mover->center = {0, kMoverHeight / 2 + kMoverLift, 0};
    mover->SetEnabled(false);

    GameObject* bride = scene_parts::SpawnBride(runner->transform());
    // Not a racer: no name, so no flag.
    if (GameObject* flag = scene_parts::FindPart(bride, engine::BrideParts::NameFlag)) flag->SetActive(false);
    auto* fake = runner->AddComponent<ControllerFake>();
    fake->animator = bride->AddComponent<engine::Animator>(engine::AnimatorControllers::Bride());
    fake->speed = spec.speed;
    fake->defaultGravity = spec.gravity;
    return fake;
}

// The panel of the jump tutorial: the drawing of the shortcut beside its
// text, low on the screen so the scripted brides ahead stay in view. It
// takes no pointers: the drag goes on under it.
GameObject* BuildJumpTutorial(const std::string& text, const LevelScreen& screen) {
    if (!screen.canvas) return nullptr;
    GameObject* panel = ui::Element(screen.canvas->transform(), n::kJumpTutorial, {0.5f, 0}, {0, 60}, {1000, 400});
    ui::Panel(panel)->raycastTarget = false;
    GameObject* picture = ui::Element(panel->transform(), "JumpTutorialPicture", {0, 0.5f}, {40, 0}, {400, 300});
    auto* image = picture->AddComponent<engine::UIImage>();
    image->sprite = engine::UIArt::ShortcutTutorial();
    image->preserveAspect = true;
    image->raycastTarget = false;
    engine::Text* label = ui::Label(panel->transform(), "JumpTutorialText", text, 56, {1, 0.5f}, {-30, 0}, {500, 340});
    label->color = engine::UIArt::kPink;
    label->outlineColor = engine::Color::white();
    panel->SetActive(false);
    return panel;
}

// The first level's hint: a small card with the veil over a point of the
// track, on the flags' canvas below the level's screens. The point lies far
// ahead, near the horizon, where the start screen's level bar stands: while
// the bar is up the card keeps under it.
Copter_Onboarding* BuildCopterHint(const CopterOnboardingSpec& spec, const LevelScreen& screen) {
    engine::World& world = engine::World::Current();
    GameObject* anchor = world.CreateObject("CopterHintPoint");
    anchor->transform()->localPosition = spec.position;
    GameObject* card = ui::Element(FlagsCanvas()->transform(), n::kCopter, {0, 0}, {0, 0}, {520, 150});
    auto* follow = card->AddComponent<engine::WorldLabel>();
    follow->target = anchor->transform();
    if (engine::Transform* bar = screen.canvas ? screen.canvas->transform()->Find(screen_names::kLevelBar) : nullptr) {
        follow->keepBelow = bar->gameObject()->GetComponent<engine::RectTransform>();
        follow->keepBelowGap = 20;
    }
    ui::Panel(card)->raycastTarget = false;
    GameObject* icon = ui::Element(card->transform(), "CopterHintIcon", {0, 0.5f}, {16, 0}, {120, 120});
    auto* image = icon->AddComponent<engine::UIImage>();
    image->sprite = engine::UIArt::Veil();
    image->raycastTarget = false;
    engine::Text* label =
        ui::Label(card->transform(), "CopterHintText", spec.text, 40, {1, 0.5f}, {-20, 0}, {370, 130});
    label->color = engine::UIArt::kPink;
    label->outlineColor = engine::Color::white();
    return card->AddComponent<Copter_Onboarding>();
}

}  // namespace

LevelOnboardingObjects BuildLevelOnboarding(const LevelOnboarding& spec, const LevelScreen& screen) {
    LevelOnboardingObjects out;
    engine::World& world = engine::World::Current();
    if (spec.shortcut) {
        const ShortcutOnboardingSpec& s = *spec.shortcut;
        GameObject* trigger = world.CreateObject(n::kShortcut);
        trigger->transform()->localPosition = s.position;
        trigger->AddComponent<engine::BoxCollider>(s.size)->isTrigger = true;
        out.shortcut = trigger->AddComponent<Shortcut_Onboarding>();

        GameObject* group = world.CreateObject(n::kFakeBrides);
        out.shortcut->brideGRP = group->AddComponent<engine::Animator>();
        for (size_t i = 0; i < s.brides.size(); ++i) out.brides.push_back(BuildScriptedBride(s.brides[i], i, group));
        out.shortcut->fakeBrides = out.brides;
        if (!s.jumpTutorial.empty()) out.jumpTutorial = BuildJumpTutorial(s.jumpTutorial, screen);
        out.shortcut->jumpTutorial = out.jumpTutorial;
    }
    if (spec.copter) out.copter = BuildCopterHint(*spec.copter, screen);
    return out;
}

}  // namespace game
