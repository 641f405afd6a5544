// The haptics component: while enabled, its success pattern rumbles the
// first haptic device SDL finds, and does nothing on machines without one.
// Plays are counted either way so tests and run reports can see them.
#pragma once

#include "platform/scene/component.h"

namespace engine {

class Haptics : public Component {
public:
    // False, and nothing counted, while the component is disabled.
    bool PlaySuccess();
    int playCount() const { return plays_; }

    static int totalPlays();
    // Headless runs never touch devices; the windowed game allows them.
    static void AllowDevice(bool allowed);
    static bool hasDevice();
    static void Reset();  // closes the device, zeroes the total

private:
    int plays_ = 0;
};

}  // namespace engine
