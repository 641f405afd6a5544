/*
 * Advances a single shared clock state once per BeginFrame and answers the getters from it. After
 * BeginFrame, TakePhysicsStep can be called until it returns false; BeginPhysicsStep and
 * EndPhysicsStep bracket a step so that deltaTime returns the fixed step inside it. WallClock
 * stands apart and reads the injected clock or the system one.
 */
#include "platform/core/time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
struct TimeState {
    double delta = 0, unscaledDelta = 0, time = 0, realtime = 0, accumulator = 0;
    float scale = 1;
    int64_t frames = 0;
    int targetFps = -1;
    bool inPhysicsStep = false;
};
TimeState g;
std::function<int64_t()> gClock;
}  // namespace

float Time::deltaTime() { return static_cast<float>(g.inPhysicsStep ? kPhysicsStep : g.delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(g.unscaledDelta); }
float Time::time() { return static_cast<float>(g.time); }
double Time::timeAsDouble() { return g.time; }
float Time::realtimeSinceStartup() { return static_cast<float>(g.realtime); }
double Time::realtimeAsDouble() { return g.realtime; }
float Time::timeScale() { return g.scale; }
void Time::SetTimeScale(float scale) { g.scale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return g.frames; }
int Time::targetFrameRate() { return g.targetFps; }
void Time::SetTargetFrameRate(int fps) { g.targetFps = fps; }

// Also puts the scale back to 1 and the frame-rate target to -1, but leaves an injected wall clock
// in place.
void Time::Reset() { g = TimeState{}; }

void Time::BeginFrame(double realFrameTime) {
    realFrameTime = std::max(0.0, realFrameTime);
    g.realtime += realFrameTime;
    // The cap does not touch realtime: at scale 1 a 0.5 s frame adds 0.5 to realtime but 1/3 to
    // time, which owes 16 physics steps from an empty accumulator.
    g.unscaledDelta = std::min(realFrameTime, kMaxFrameTime);
    g.delta = g.unscaledDelta * g.scale;
    g.time += g.delta;
    g.accumulator += g.delta;
    ++g.frames;
}

bool Time::TakePhysicsStep() {
    // A hair of tolerance so 0.02 accumulated in 1/60 pieces still steps on time.
    if (g.accumulator + 1e-9 < kPhysicsStep) return false;
    // Subtracting, not clearing, carries the remainder into the next frame.
    g.accumulator -= kPhysicsStep;
    return true;
}

void Time::BeginPhysicsStep() { g.inPhysicsStep = true; }
void Time::EndPhysicsStep() { g.inPhysicsStep = false; }

int64_t WallClock::NowMs() {
    if (gClock) return gClock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Set(std::function<int64_t()> clock) { gClock = std::move(clock); }

}  // namespace engine
