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

class SdlEventSource {
public:
    explicit SdlEventSource(InputModule& input) : input_(input) {}
    void Handle(const SDL_Event& event);

private:
    InputModule& input_;
};

}  // namespace engine
