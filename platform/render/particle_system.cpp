/*
 * Simulates a particle effect that mixes bursts with a steady stream. Play empties the list and
 * fires a burst; Simulate then ages and moves the live particles, drops the expired ones and emits
 * more while a cycle runs. The RenderRegistry lists the system from OnEnable until OnDisable or
 * destruction.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/render/detail/render_registry.h"
#include "platform/scene/game_object.h"

namespace engine {

float ParticleSystem::Rand01() {
    // xorshift32, seeded per system so effects never touch the game's generator.
    // Seeds follow creation order, so a headless run looks the same each time.
    static uint32_t nextSeed = 0x9E3779B9u;
    // Zero would stay zero under xorshift, so it can mark an unseeded system; the | 1 keeps a seed
    // from being zero.
    if (rng_ == 0) rng_ = (nextSeed += 0x6D2B79F5u) | 1u;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1: at most 16777215 /
    // 16777216.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
    particles_.clear();
    cycleTime_ = 0;
    emitDebt_ = 0;
    playing_ = true;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    Vector3 origin = t->position();
    float s = scale * t->lossyScale().y;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A random direction, leaned upward by the bias.
        float z = Mathf::Lerp(-1, 1, Rand01());
        float a = Rand01() * 2 * Mathf::PI;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        Vector3 dir(r * std::cos(a), z, r * std::sin(a));
        dir = Vector3::Lerp(dir, Vector3::up(), upwardBias).normalized();
        // At bias 0.5 a straight-down direction blends with up to zero, which has no direction to
        // normalise.
        if (dir.sqrMagnitude() == 0) dir = Vector3::up();
        Vector3 offset(Rand01() - 0.5f, Rand01() - 0.5f, Rand01() - 0.5f);
        Particle p;
        p.position = origin + offset * (2 * emitRadius * s);
        p.velocity = dir * (Mathf::Lerp(speedMin, speedMax, Rand01()) * s);
        p.life = Mathf::Lerp(lifetimeMin, lifetimeMax, Rand01());
        p.size = s;
        p.rotation = Rand01() * 360;
        p.spin = (Rand01() * 2 - 1) * spinMax;
        p.color =
            palette.empty() ? Color::white() : palette[std::min<size_t>(Rand01() * palette.size(), palette.size() - 1)];
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        // size holds the emitter's scale at birth, so the fall keeps proportion with the scaled
        // speed.
        p.velocity += Vector3::down() * (gravity * p.size * dt);
        p.velocity *= std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    cycleTime_ += dt;
    if (cycleTime_ < duration) {
        // Fractions carry over: rate 25 at dt 0.1 gives 2.5, so 2 are emitted and 0.5 waits for
        // the next step.
        emitDebt_ += rate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
    } else if (loop) {
        // Keeps the overshoot, so 1.05 into a 1 second cycle becomes 0.05; the floor avoids fmod
        // by zero, which is NaN.
        cycleTime_ = std::fmod(cycleTime_, std::max(duration, 0.01f));
        Emit(burstCount);
    } else {
        playing_ = false;
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::OnEnable() {
    if (!listed_) RenderRegistry::Get().particles.Add(this), listed_ = true;
    if (playOnShow) Play();
}

void ParticleSystem::OnDisable() {
    // The flag makes a second call harmless, as when OnDestroy follows OnDisable.
    if (listed_) RenderRegistry::Get().particles.Remove(this), listed_ = false;
    particles_.clear();
    playing_ = false;
}

void ParticleSystem::OnDestroy() { OnDisable(); }

ParticleSystem::~ParticleSystem() {
    if (listed_) RenderRegistry::Get().particles.Remove(this);
}

}  // namespace engine
