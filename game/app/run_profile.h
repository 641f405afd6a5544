// What `make bench` reads of a run (--profile FILE): each frame's process
// CPU and wall time, when the first frame was shown and when the first input
// could be taken, and the peak memory; with ALTAR_PROFILE_SYSTEMS=1 also the
// time by system (which slows the frames it splits). Times are
// CLOCK_MONOTONIC readings, so a caller that notes the clock before starting
// the program can tell how long start-up took.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/frame_profile.h"
#include "platform/core/status.h"

namespace engine {
class World;
}

namespace game {

class RunProfile {
public:
    explicit RunProfile(engine::World& world);
    ~RunProfile();
    RunProfile(const RunProfile&) = delete;
    RunProfile& operator=(const RunProfile&) = delete;

    // After every frame (after it was presented).
    void AfterFrame();
    engine::Status Write(const std::string& path) const;

    // CLOCK_MONOTONIC now, in nanoseconds.
    static int64_t MonotonicNs();

private:
    struct FrameTimes {
        double t;        // real seconds of the run at the frame's end
        int64_t cpuNs;   // process CPU time of the frame (every thread)
        int64_t wallNs;  // wall time of the frame
        bool racing;
    };

    engine::World& world_;
    engine::FrameProfile systems_;
    std::vector<FrameTimes> frames_;
    int64_t lastCpu_, lastWall_;
    int64_t firstFrameAt_ = 0, firstInputAt_ = 0;
};

}  // namespace game
