// Feeds the input module from the SDL window host's events. Pointers come
// through one path only, the finger events: real touches and, with the
// host's mouse-as-touch hint, the left mouse button as a touch. SDL's own
// mouse copies of those (and its touch copies of the mouse) are ignored, so
// nothing counts twice. Mouse motion with no button only moves the hover
// position; the right and middle buttons come as mouse buttons.
#pragma once

union SDL_Event;

namespace engine {

class InputModule;
class Window;

class SdlEventSource {
public:
    explicit SdlEventSource(InputModule& input) : input_(input) {}
    void Handle(const SDL_Event& event);
    // Takes every event of the window from now on; keeps SDL out of the
    // caller's code.
    void Listen(Window& window);

private:
    InputModule& input_;
};

}  // namespace engine
