/*
 * Measures a run frame by frame and writes the figures as JSON. AfterFrame reads the clocks and
 * stores the differences from its previous reading, so a skipped call would merge two frames into
 * one row. Write turns the rows into text, together with the times by system that gather in
 * systems_ while it is installed as the engine's profile.
 */
#include "game/app/run_profile.h"

#include <sys/resource.h>

#include <cstdlib>
#include <ctime>

#include "game/app/ui_press.h"
#include "game/flow/level_controller.h"
#include "game/scenes/level_screen.h"
#include "platform/core/time.h"
#include "platform/storage/files.h"
#include "platform/storage/json_value.h"

namespace game {

namespace {

// Seconds are widened to 64 bits before the multiplication: 3 s is already 3000000000 ns, past a
// signed 32-bit range.
int64_t ClockNs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

int64_t RunProfile::MonotonicNs() { return ClockNs(CLOCK_MONOTONIC); }

RunProfile::RunProfile(engine::World& world)
    : world_(world), lastCpu_(ClockNs(CLOCK_PROCESS_CPUTIME_ID)), lastWall_(MonotonicNs()) {
    // Timing every call costs a level of thousands of objects a millisecond
    // a frame: the split by system is a run of its own.
    const char* split = std::getenv("ALTAR_PROFILE_SYSTEMS");
    if (split && *split == '1') engine::FrameProfile::Install(&systems_);
}

// Takes back the pointer to systems_ before that member is gone.
RunProfile::~RunProfile() { engine::FrameProfile::Install(nullptr); }

void RunProfile::AfterFrame() {
    // The first row covers the time since the constructor, and the work below counts towards the
    // next frame.
    int64_t cpu = ClockNs(CLOCK_PROCESS_CPUTIME_ID), wall = MonotonicNs();
    frames_.push_back(
        {engine::Time::realtimeAsDouble(), cpu - lastCpu_, wall - lastWall_, LevelController::gameRunning});
    lastCpu_ = cpu;
    lastWall_ = wall;
    // 0 stands for "not yet", and is what the report holds when the moment does not come.
    if (!firstFrameAt_) firstFrameAt_ = wall;
    // Input is taken once the level's start area (or its start button) answers a tap.
    if (!firstInputAt_ && (FindPressableButton(world_, screen_names::kStartArea) ||
                           FindPressableButton(world_, screen_names::kPlayButton)))
        firstInputAt_ = wall;
}

engine::Status RunProfile::Write(const std::string& path) const {
    using engine::JsonValue;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    JsonValue frames = JsonValue::Array();
    for (const FrameTimes& f : frames_) {
        JsonValue row = JsonValue::Array();
        row.Append(JsonValue(f.t));
        row.Append(JsonValue(static_cast<double>(f.cpuNs) / 1000.0));
        row.Append(JsonValue(static_cast<double>(f.wallNs) / 1000.0));
        row.Append(JsonValue(f.racing));
        frames.Append(std::move(row));
    }
    JsonValue systems = JsonValue::Object();
    for (const auto& [name, ns] : systems_.ByClass()) systems.Set(name, JsonValue(static_cast<double>(ns) / 1000.0));
    JsonValue out = JsonValue::Object();
    // The names follow the order of the Appends above; 16600000 ns is written as 16600.
    out.Set("frameColumns", JsonValue("t, cpu_us, wall_us, racing"));
    out.Set("frames", std::move(frames));
    out.Set("systemsUs", std::move(systems));
    out.Set("firstFrameNs", JsonValue(firstFrameAt_));
    out.Set("firstInputNs", JsonValue(firstInputAt_));
    out.Set("peakRssKb", JsonValue(static_cast<int64_t>(usage.ru_maxrss)));
    return engine::Files::WriteAllText(path, out.Dump() + "\n");
}

}  // namespace game
