// The look of the game's screens in one place: bold white text with a dark
// outline, rounded white panels, big pink buttons, in reference units of the
// 1080 × 1920 portrait canvas.
#pragma once

#include <functional>
#include <string>

#include "platform/core/color.h"
#include "platform/core/vector.h"

namespace engine {
class GameObject;
class Transform;
class Text;
class UIImage;
class Button;
}  // namespace engine

namespace game::ui {

// A canvas root at the portrait reference resolution.
engine::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
// An element anchored (and pivoted) at `anchor` of its parent.
engine::GameObject* Element(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
engine::GameObject* FullScreen(engine::Transform* parent, const std::string& name);
engine::GameObject* Hidden(engine::GameObject* object);  // switched off, and handed back
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, float fontSize,
                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
engine::UIImage* Panel(engine::GameObject* object);               // a rounded white panel
engine::UIImage* Shade(engine::GameObject* object, float alpha);  // a dark veil over the game
engine::Button* BigButton(engine::Transform* parent, const std::string& name, const std::string& label, bool pink,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                          std::function<void()> onClick);

}  // namespace game::ui
