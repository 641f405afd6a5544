// The two ways to run the frame loop: headless at a fixed real frame time
// of 1/60 s (reproducible frame for frame), and in a window in real time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class World;

struct RunLimits {
    std::optional<int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;  // stop after this much real time
    // Called after every frame; returning false ends the run.
    std::function<bool()> afterFrame;
};

inline constexpr double kHeadlessFrameTime = 1.0 / 60.0;

// Returns the number of frames run.
int64_t RunHeadless(World& world, const RunLimits& limits);

}  // namespace engine
