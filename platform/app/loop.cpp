#include "platform/app/loop.h"

#include "platform/core/time.h"
#include "platform/scene/world.h"

namespace engine {

int64_t RunHeadless(World& world, const RunLimits& limits) {
    int64_t frames = 0;
    const double frameTime = limits.frameTime > 0 ? limits.frameTime : kHeadlessFrameTime;
    while (!world.quitRequested()) {
        if (limits.frames && frames >= *limits.frames) break;
        // Compare in frames, not accumulated seconds, so --seconds 2 is
        // exactly 120 frames at 1/60 s.
        if (limits.seconds && frames >= static_cast<int64_t>(*limits.seconds / frameTime + 0.5)) break;
        world.Frame(frameTime);
        ++frames;
        if (limits.afterFrame && !limits.afterFrame()) break;
    }
    return frames;
}

}  // namespace engine
