// What the input module read for the current frame; Input's calls answer
// from it. Private to the input module.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace engine {

struct InputFrame {
    std::vector<Touch> touches;  // in the order they began
    // Index 0 is the primary pointer; 1 and 2 are the right and middle buttons.
    std::array<bool, 3> buttonDown{}, buttonHeld{}, buttonUp{};
    Vector2 mousePosition;
    std::set<KeyCode> keysDown, keysHeld, keysUp;
    std::string text;
};

InputFrame& CurrentInputFrame();

}  // namespace engine
