#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/app/host.h"

namespace engine::host {

namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<void()> done;
};
Frames& Current() {
    static Frames frames;
    return frames;
}

void OneFrame(void*) {
    Frames& f = Current();
    if (f.frame()) return;
    emscripten_cancel_main_loop();
    f.done();
}

}  // namespace

bool RunFrames(std::function<bool()> frame, std::function<void()> done) {
    Current() = Frames{std::move(frame), std::move(done)};
    // fps 0: the browser's animation frames. No simulated infinite loop: it
    // leaves by throwing through the caller, and with WebAssembly exceptions
    // that runs the caller's destructors under the running frames.
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 0);
    return false;
}

void PaceFrame(uint64_t) {}

void InitialSize(int& width, int& height) {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && w >= 1 && h >= 1) {
        width = static_cast<int>(w);
        height = static_cast<int>(h);
    }
}

bool GlesOnly() { return true; }

// The page's side of these calls is in web/pre.js (Module.altar...).
void FirstFrameShown() {
    EM_ASM({
        if (Module.altarFirstFrame) Module.altarFirstFrame();
    });
}

void ShowKeyboard(bool show) {
    if (show)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    EM_ASM(
        {
            if (Module.altarKeyboard) Module.altarKeyboard($0 != 0);
        },
        show);
}

bool ContextLost() {
    return EM_ASM_INT({ return Module.altarContextLost ? 1 : 0; }) != 0;
}

bool TakeContextRestored() {
    return EM_ASM_INT({
               var restored = Module.altarContextRestored ? 1 : 0;
               Module.altarContextRestored = false;
               return restored;
           }) != 0;
}

}  // namespace engine::host

// Text typed into the page's hidden field (a phone's on-screen keyboard
// sends no key presses SDL can read) arrives as SDL text input events.
extern "C" EMSCRIPTEN_KEEPALIVE void AltarWebTextInput(const char* text) {
    std::string rest = text ? text : "";
    while (!rest.empty()) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // At most one event's worth of bytes, never splitting a character.
        size_t n = std::min(rest.size(), sizeof e.text.text - 1);
        while (n < rest.size() && n > 0 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) --n;
        std::memcpy(e.text.text, rest.data(), n);
        e.text.text[n] = '\0';
        SDL_PushEvent(&e);
        rest.erase(0, n);
    }
}
