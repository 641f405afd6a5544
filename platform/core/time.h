// The engine's clocks: frame time (capped, scaled), the fixed physics step,
// scaled and real time since start, the global time scale and the frame-rate
// target. The engine loop advances them; everyone else reads.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static constexpr double kPhysicsStep = 0.02;
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    // Frame time of the current frame, scaled; inside a physics step it is
    // the step time, as per-step code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return static_cast<float>(kPhysicsStep); }
    static float time();  // scaled seconds since start
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static float timeScale();
    // Global; survives scene loads. Negative values are refused as 0.
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    // −1 means the platform default; level scenes ask for 60.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Engine side.
    static void Reset();
    static void BeginFrame(double realFrameTime);
    static void BeginPhysicsStep();
    static void EndPhysicsStep();
    // Physics steps owed this frame; consumes them from the accumulator.
    static bool TakePhysicsStep();
};

// Milliseconds since the Unix epoch. Injectable so headless runs and tests
// can make reseeding reproducible.
class WallClock {
public:
    static int64_t NowMs();
    static void Set(std::function<int64_t()> clock);  // empty restores the system clock
};

}  // namespace engine
