/*
 * Builds the styled pieces the screens are put together from, and hands back the object or
 * component that the caller goes on to adjust. Canvas makes a root in the current world, while the
 * other functions hang an element from a parent or dress an object they are given. Label rests on
 * Element, and BigButton on both, so a change to either carries into what is built on it.
 */
#include "game/scenes/ui_kit.h"

#include <algorithm>

#include "game/art/ui/ui_art.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game::ui {

engine::GameObject* Canvas(const std::string& name, int sortingOrder) {
    engine::GameObject* root = engine::World::Current().CreateObject(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    root->AddComponent<engine::CanvasScaler>();
    return root;
}

// Anchor and pivot are the same point, so the offset runs between matching corners: {-40, -60} at
// {1, 1} puts the element's top right corner 40 left of the parent's and 60 below it.
engine::GameObject* Element(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* o = engine::World::Current().CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->AnchorAt(anchor, position, size);
    return o;
}

engine::GameObject* FullScreen(engine::Transform* parent, const std::string& name) {
    engine::GameObject* o = engine::World::Current().CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

engine::GameObject* Hidden(engine::GameObject* object) {
    object->SetActive(false);
    return object;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, float fontSize,
                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    auto* t = Element(parent, name, anchor, position, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = engine::Color::white();
    // Outline and shadow grow with the font up to a cap: size 30 gets 2.4 and 1.8, size 96 gets
    // the capped 7 and 5.76.
    t->outlineWidth = std::min(fontSize * 0.08f, 7.0f);
    t->outlineColor = engine::UIArt::kPlum;
    t->shadowOffset = {0, -std::min(fontSize * 0.06f, 6.0f)};
    return t;
}

engine::UIImage* Panel(engine::GameObject* object) {
    auto* img = object->AddComponent<engine::UIImage>();
    img->sprite = engine::UIArt::RoundedPanel();
    img->type = engine::UIImage::Type::Sliced;
    return img;
}

engine::UIImage* Shade(engine::GameObject* object, float alpha) {
    auto* img = object->AddComponent<engine::UIImage>();
    img->color = engine::Color(0.16f, 0.06f, 0.14f, alpha);
    return img;
}

engine::Button* BigButton(engine::Transform* parent, const std::string& name, const std::string& label, bool pink,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                          std::function<void()> onClick) {
    engine::GameObject* o = Element(parent, name, anchor, position, size);
    auto* img = o->AddComponent<engine::UIImage>();
    img->sprite = pink ? engine::UIArt::PinkButton() : engine::UIArt::WhiteButton();
    img->type = engine::UIImage::Type::Sliced;
    auto* b = o->AddComponent<engine::Button>();
    // An empty function is not registered, so a caller may pass none and add a listener later.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    // The letters follow the button's height: 150 gives a font size of 63.
    engine::Text* t = Label(o->transform(), name + "Label", label, size.y * 0.42f, {0.5f, 0.5f}, {0, 6}, size);
    if (!pink) t->color = engine::UIArt::kPink;
    return b;
}

}  // namespace game::ui
