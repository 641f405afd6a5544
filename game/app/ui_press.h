// Finding and pressing the level screen's buttons from outside the game:
// scripted input presses a button by its object name, the autopilot taps
// where a button is on the screen.
#pragma once

#include <optional>
#include <string>

#include "platform/core/vector.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace game {

// The active, interactable button whose object has that name, or null.
engine::Button* FindPressableButton(const engine::World& world, const std::string& objectName);
// Clicks it; false when there is none.
bool PressButton(const engine::World& world, const std::string& objectName);
// The centre of the button on the screen, in pixels (origin bottom left).
std::optional<engine::Vector2> ScreenCentre(engine::Button& button);

}  // namespace game
