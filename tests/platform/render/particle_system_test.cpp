/*
 * Steps a particle system by hand in a bare world and checks its state, with nothing drawn. Burst
 * and Stream are handed to AddComponent to set the effect up, then Simulate moves it on in small
 * fixed steps. The cases cover restarting on show, particles left behind by a moved emitter, and
 * the shared random generator staying untouched.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// A one-shot burst and a short stream that then stops, set as an effect is
// made, the way the game sets its presets.
void Burst(ParticleSystem& s) {
    s.loop = false;
    s.duration = 0.1f;
    s.burstCount = 14;
    s.rate = 0;
    s.lifetimeMin = 0.5f, s.lifetimeMax = 0.9f;
    s.speedMin = 0.6f, s.speedMax = 1.6f;
}
void Stream(ParticleSystem& s) {
    s.loop = false;
    s.duration = 1.2f;
    s.burstCount = 50;
    s.rate = 40;
    s.lifetimeMin = 1.6f, s.lifetimeMax = 2.4f;
}

class ParticleTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(ParticleTest, ShowingPlaysFromTheStartAndShowingAgainRestarts) {
    GameObject* o = world.CreateObject("Smoke");
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>(Burst);
    EXPECT_FALSE(ps->isPlaying());
    o->SetActive(true);
    ASSERT_TRUE(ps->isPlaying());
    size_t burst = ps->particles().size();
    EXPECT_EQ(burst, static_cast<size_t>(ps->burstCount));
    // 240 steps of 1/60 s make 4 s, well past the 0.1 s duration plus the longest lifetime of 0.9
    // s.
    for (int i = 0; i < 240; ++i) ps->Simulate(1.0f / 60);
    EXPECT_FALSE(ps->isPlaying());  // a one-shot ends
    o->SetActive(false);
    EXPECT_TRUE(ps->particles().empty());
    o->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particles().size(), burst);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.age, 0);
}

TEST_F(ParticleTest, ParticlesStayInTheWorldWhenTheEmitterMoves) {
    GameObject* o = world.CreateObject("Burst");
    auto* ps = o->AddComponent<ParticleSystem>(Burst);
    Vector3 before = ps->particles()[0].position;
    o->transform()->localPosition = {50, 0, 0};
    ps->Simulate(0.001f);
    // In 0.001 s a particle at 1.6 units a second goes 0.0016, while one tied to the emitter would
    // jump 50.
    EXPECT_LT(Vector3::Distance(ps->particles()[0].position, before), 0.1f);
}

TEST_F(ParticleTest, EffectsDoNotDrawFromTheGamesRandomGenerator) {
    Random::InitState(42);
    int expected = Random::Range(0, 1000000);
    // Seeding again rewinds the sequence, so one draw by the effect would shift the next value
    // away from expected.
    Random::InitState(42);
    auto* ps = world.CreateObject("Confetti")->AddComponent<ParticleSystem>(Stream);
    for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
}

}  // namespace
}  // namespace engine
