/*
 * Counts success pulses and plays them on a haptic device shared by the components. The device is
 * looked for on the first play or hasDevice call, and only once AllowDevice has permitted it.
 */
#include "platform/sdk/haptics.h"

#include <SDL.h>

namespace engine {

namespace {

struct Device {
    bool allowed = false;
    bool probed = false;
    bool subsystem = false;
    SDL_Haptic* haptic = nullptr;
    int totalPlays = 0;
};
Device gDevice;

// Opened on the first play, so a run that never vibrates never asks SDL.
SDL_Haptic* OpenDevice() {
    if (!gDevice.allowed) return nullptr;
    if (gDevice.probed) return gDevice.haptic;
    // Set before the attempt, so a failed search is remembered too and later plays do not repeat
    // it. CloseDevice clears it, which allows a new search.
    gDevice.probed = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    gDevice.subsystem = true;
    for (int i = 0; i < SDL_NumHaptics() && !gDevice.haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            gDevice.haptic = h;
        } else {
            SDL_HapticClose(h);
        }
    }
    return gDevice.haptic;
}

// The device is closed before its subsystem shuts down. SDL counts subsystem starts, so the quit
// is made only when the start here succeeded.
void CloseDevice() {
    if (gDevice.haptic) SDL_HapticClose(gDevice.haptic);
    if (gDevice.subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    gDevice.haptic = nullptr;
    gDevice.subsystem = false;
    gDevice.probed = false;
}

}  // namespace

bool Haptics::PlaySuccess() {
    if (!enabled()) return false;
    ++plays_;
    ++gDevice.totalPlays;
    // A short firm pulse reads as "done" on a phone's motor.
    if (SDL_Haptic* h = OpenDevice()) SDL_HapticRumblePlay(h, 0.6f, 80);
    return true;
}

int Haptics::totalPlays() { return gDevice.totalPlays; }

void Haptics::AllowDevice(bool allowed) {
    if (!allowed) CloseDevice();
    gDevice.allowed = allowed;
}

bool Haptics::hasDevice() { return OpenDevice() != nullptr; }

void Haptics::Reset() {
    // Must come before the assignment, which would otherwise lose the open handle. Afterwards
    // devices are disallowed until AllowDevice is called again.
    CloseDevice();
    gDevice = Device{};
}

}  // namespace engine
