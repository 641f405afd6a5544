// The live canvases and buttons, kept as they come and go: every pointer
// sample looks for the canvases under it, and the bot and scripted presses
// look for buttons by name, without searching the world's objects.
#pragma once

#include "platform/scene/live_components.h"

namespace engine {

class Button;
class Canvas;

struct UIRegistry {
    LiveComponents<Canvas> canvases;
    LiveComponents<Button> buttons;
    static UIRegistry& Get();
};

}  // namespace engine
