/*
 * Looks a button up by its object's name among those registered for a world, then either fires its
 * click event or works out where it lies on the screen. Each press searches afresh, so no button
 * pointer is kept between presses.
 */
#include "game/app/ui_press.h"

#include "platform/core/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace game {

engine::Button* FindPressableButton(const engine::World& world, const std::string& objectName) {
    // The first button of each object counts, as a search of the objects would find it.
    for (engine::Button* b : engine::UIRegistry::Get().buttons.In(world)) {
        engine::GameObject* o = b->gameObject();
        if (o->name != objectName || o->GetComponent<engine::Button>() != b) continue;
        if (b->interactable) return b;
    }
    // A matching object whose first button is not interactable is passed over, so a later object
    // of the same name can still answer.
    return nullptr;
}

bool PressButton(const engine::World& world, const std::string& objectName) {
    engine::Button* b = FindPressableButton(world, objectName);
    if (!b) return false;
    b->onClick.Invoke();
    return true;
}

std::optional<engine::Vector2> ScreenCentre(engine::Button& button) {
    auto* canvas = button.gameObject()->GetComponentInParent<engine::Canvas>();
    auto* rt = button.GetComponent<engine::RectTransform>();
    if (!canvas || !rt) return std::nullopt;
    // Laid out before the rectangle is read, which ties the result to the current screen size.
    canvas->Layout(engine::Screen::width(), engine::Screen::height());
    return rt->localToScreen().Apply(rt->rect().center());
}

}  // namespace game
