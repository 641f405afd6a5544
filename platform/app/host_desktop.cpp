#include <SDL.h>

#include "platform/app/host.h"
#include "platform/core/time.h"

namespace engine::host {

bool RunFrames(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    done();
    return true;
}

void PaceFrame(uint64_t frameStart) {
    // Swap interval paces us on a real display; a target below the display
    // rate (or no vsync) is honoured by sleeping the rest.
    int target = Time::targetFrameRate();
    if (target <= 0) return;
    double budget = 1.0 / target;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

void InitialSize(int&, int&) {}

bool GlesOnly() { return false; }

void FirstFrameShown() {}

void ShowKeyboard(bool show) {
    if (show)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool ContextLost() { return false; }
bool TakeContextRestored() { return false; }

}  // namespace engine::host
