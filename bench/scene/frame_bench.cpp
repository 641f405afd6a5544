// The engine's own cost: one headless frame over a scene of many objects,
// and many timed sequences waiting.
#include <benchmark/benchmark.h>

#include "platform/core/time.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// Times world frames with no modules added, over 1000 objects with three small components each,
// 1000 sequences that sleep, or 1000 that resume every frame. The components do next to nothing,
// so the figures mostly show the engine's own dispatch. Each benchmark resets the clock, fills its
// world and runs one untimed frame, keeping first-frame work out of the loop.
struct Spin : Behaviour {
    float angle = 0;
    void Update() override {
        angle += Time::deltaTime();
        transform()->localRotation = Quaternion::Euler(0, angle, 0);
    }
};
struct Counter : Behaviour {
    int n = 0;
    void FixedUpdate() override { ++n; }
};
// Overrides no callback, so it shows what a component costs merely by being there.
struct Idle : Behaviour {};

void FrameWithObjects(benchmark::State& state) {
    Time::Reset();
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = world.CreateObject("o");
        o->AddComponent<Spin>();
        o->AddComponent<Counter>();
        o->AddComponent<Idle>();
    }
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.SetLabel("3 components each");
}
BENCHMARK(FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

struct Waiter : Behaviour {
    Sequence Wait() {
        // At 1/60 s a frame, one wait lasts about 60,000 frames, so nearly every timed frame finds
        // the sequence asleep; the loop puts it back to sleep after a wake-up.
        for (;;) co_await WaitSeconds{1000.0f};
    }
    Sequence Tick() {
        for (;;) co_await NextFrame{};
    }
};

void FrameWithWaitingSequences(benchmark::State& state) {
    Time::Reset();
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = world.CreateObject("w")->AddComponent<Waiter>();
        w->StartSequence(w->Wait());
    }
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(FrameWithWaitingSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

void FrameWithResumingSequences(benchmark::State& state) {
    Time::Reset();
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = world.CreateObject("w")->AddComponent<Waiter>();
        w->StartSequence(w->Tick());
    }
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(FrameWithResumingSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
