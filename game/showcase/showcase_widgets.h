// The showcase's screen: a title, and a panel with every kind of widget the
// game uses (pictures, fills, texts, buttons, an input field, the speed
// meter, popping numbers). Returns the canvas that the scene's world-space
// labels go on, drawn under the panel.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

engine::GameObject* BuildShowcaseWidgets(engine::World& world);

}  // namespace game
