// Every effect of the game plays when made and shown; the looping ones keep
// going, the others end.
#include "game/art/particles/particle_presets.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace game {
namespace {

TEST(ParticlePresets, EveryPresetEmitsAndLoopingOnesKeepGoing) {
    const ParticlePreset presets[] = {ParticlePreset::SmokePuff, ParticlePreset::Splash,
                                      ParticlePreset::Sparkles,  ParticlePreset::FlowerBurst,
                                      ParticlePreset::Confetti,  ParticlePreset::PickupBurst};
    engine::World world;
    for (ParticlePreset p : presets) {
        auto* ps = AddParticles(world.CreateObject("Fx"), p);
        EXPECT_FALSE(ps->particles().empty()) << static_cast<int>(p);
        for (int i = 0; i < 600; ++i) ps->Simulate(1.0f / 60);
        EXPECT_EQ(ps->isPlaying(), ps->loop) << static_cast<int>(p);
    }
}

}  // namespace
}  // namespace game
