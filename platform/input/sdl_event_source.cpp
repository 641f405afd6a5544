/*
 * Translates SDL events into the raw events InputModule queues, so nothing shows in Input until
 * the next ReadInput. Listen registers Handle with the window; Handle picks out the events that
 * matter and converts positions to screen pixels with y up. Presses and drags of the primary
 * pointer come from finger events alone, which is why the left mouse button and the mouse copies
 * of touches are dropped.
 */
#include "platform/input/sdl_event_source.h"

#include <SDL.h>

#include <optional>

#include "platform/app/window.h"
#include "platform/core/screen.h"
#include "platform/input/input_module.h"

namespace engine {

namespace {
// SDL's normalised 0..1 coordinates (y down) to screen pixels (y up).
Vector2 FromNormalised(float x, float y) {
    // On a screen 800 pixels high, y = 0.25 from the top becomes 0.75 * 800 = 600 from the bottom.
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// Window coordinates (points, y down) to screen pixels (y up); the drawable
// may have more pixels than the window has points.
Vector2 FromWindow(Uint32 windowId, int x, int y) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // Going through a fraction removes the display scale: x = 100 in a window 400 points wide is
    // 0.25, or pixel 200 when the screen is 800 wide. The cast keeps the division from truncating
    // to 0.
    if (w > 0 && h > 0) return FromNormalised(static_cast<float>(x) / w, static_cast<float>(y) / h);
    // With no window or no size to divide by, points are taken as pixels and only y is flipped.
    return {static_cast<float>(x), static_cast<float>(Screen::height() - y)};
}

std::optional<KeyCode> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_TAB:
            return KeyCode::Tab;
        default:
            // Other keys are ignored; typed characters arrive through SDL_TEXTINPUT instead.
            return std::nullopt;
    }
}
}  // namespace

void SdlEventSource::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
            // Device and finger together name the pointer, so equal finger ids on two devices stay
            // apart.
            input_.PointerDown({e.tfinger.touchId, e.tfinger.fingerId}, FromNormalised(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input_.PointerMove({e.tfinger.touchId, e.tfinger.fingerId}, FromNormalised(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            input_.PointerUp({e.tfinger.touchId, e.tfinger.fingerId}, FromNormalised(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_MOUSEMOTION:
            // Held left button: the finger path reports it. Touch copies: ignored.
            if (e.motion.which == SDL_TOUCH_MOUSEID || (e.motion.state & SDL_BUTTON_LMASK)) break;
            input_.MouseHover(FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id; letting them in would count
            // one touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_RIGHT) input_.MouseButton(1, e.type == SDL_MOUSEBUTTONDOWN);
            if (e.button.button == SDL_BUTTON_MIDDLE) input_.MouseButton(2, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a long press queues one down and one up.
            if (e.key.repeat) break;
            if (auto key = KeyOf(e.key.keysym.sym)) input_.Key(*key, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            input_.Text(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            // The release may never reach a window without focus, which would leave a touch held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.CancelPointers();
            break;
        default:
            break;
    }
}

void SdlEventSource::Listen(Window& window) {
    // The listener keeps a bare this, so this object must outlive the window's calls to it.
    window.AddEventListener([this](const SDL_Event& e) { Handle(e); });
}

}  // namespace engine
