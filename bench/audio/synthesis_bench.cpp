// The cost of making the game's sounds at start-up.
#include <benchmark/benchmark.h>

#include "platform/audio/effects.h"
#include "platform/audio/music.h"

namespace {

// Times the synthesis of the game's sounds, first eight clips in one iteration and then the race
// music alone, so that tune's share can be read against the total.
void BM_SynthesiseEveryClip(benchmark::State& state) {
    for (auto _ : state) {
        // The loop variable has one deduced pointer type, so each maker listed must share the same
        // signature.
        for (auto* make : {&engine::music::StartTune, &engine::music::RaceMusic, &engine::music::BonusMusic,
                           &engine::effects::Squelch, &engine::effects::Bump, &engine::effects::Splash,
                           &engine::effects::Click, &engine::effects::Chime})
            benchmark::DoNotOptimize(make());
    }
    state.SetLabel("all eight clips");
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

void BM_RaceMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::music::RaceMusic());
}
BENCHMARK(BM_RaceMusic)->Unit(benchmark::kMillisecond);

}  // namespace
