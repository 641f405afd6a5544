#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/render/render_registry.h"
#include "platform/scene/game_object.h"

namespace engine {

void ParticleSystem::ApplyPreset(ParticlePreset p) {
    // Defaults first, so presets differ only where they say.
    loop = false;
    duration = 0.1f;
    rate = 0;
    gravity = 0;
    drag = 0;
    spinMax = 0;
    fadeOut = 0.4f;
    additive = false;
    emitRadius = 0.1f;
    upwardBias = 0.5f;
    switch (p) {
        case ParticlePreset::SmokePuff:
            burstCount = 14;
            lifetimeMin = 0.5f, lifetimeMax = 0.9f;
            speedMin = 0.6f, speedMax = 1.6f;
            upwardBias = 0.3f;
            emitRadius = 0.3f;
            drag = 2.5f;
            startSize = 0.45f, endSize = 0.9f;
            fadeOut = 0.7f;
            shape = ParticleShape::SoftDot;
            palette = {Color::Bytes(255, 255, 255, 220), Color::Bytes(240, 236, 245, 200)};
            break;
        case ParticlePreset::Splash:
            burstCount = 26;
            lifetimeMin = 0.5f, lifetimeMax = 0.8f;
            speedMin = 3, speedMax = 5.5f;
            upwardBias = 0.85f;
            emitRadius = 0.35f;
            gravity = 14;
            startSize = 0.22f, endSize = 0.1f;
            shape = ParticleShape::SoftDot;
            palette = {Color::Bytes(255, 255, 255, 235), Color::Bytes(170, 240, 245, 230)};
            break;
        case ParticlePreset::Sparkles:
            loop = true;
            duration = 1;
            burstCount = 4;
            rate = 14;
            lifetimeMin = 0.5f, lifetimeMax = 0.9f;
            speedMin = 0.3f, speedMax = 0.9f;
            upwardBias = 0.6f;
            emitRadius = 0.45f;
            startSize = 0.16f, endSize = 0.02f;
            spinMax = 180;
            additive = true;
            shape = ParticleShape::Star;
            palette = {Color::Bytes(255, 250, 210), Color::Bytes(255, 215, 240), Color::Bytes(200, 250, 255)};
            break;
        case ParticlePreset::FlowerBurst:
            burstCount = 22;
            lifetimeMin = 0.9f, lifetimeMax = 1.4f;
            speedMin = 2.5f, speedMax = 4.5f;
            upwardBias = 0.8f;
            gravity = 6;
            drag = 0.6f;
            startSize = 0.28f, endSize = 0.22f;
            spinMax = 240;
            shape = ParticleShape::Flower;
            palette = {Color::Bytes(255, 140, 190), Color::Bytes(255, 255, 255), Color::Bytes(255, 200, 90),
                       Color::Bytes(250, 170, 220)};
            break;
        case ParticlePreset::Confetti:
            loop = false;
            duration = 1.2f;
            burstCount = 50;
            rate = 40;
            lifetimeMin = 1.6f, lifetimeMax = 2.4f;
            speedMin = 4, speedMax = 7;
            upwardBias = 0.9f;
            emitRadius = 0.5f;
            gravity = 5;
            drag = 1.2f;
            startSize = 0.16f, endSize = 0.16f;
            spinMax = 540;
            fadeOut = 0.2f;
            shape = ParticleShape::Square;
            palette = {Color::Bytes(255, 120, 170), Color::Bytes(120, 210, 255), Color::Bytes(255, 225, 90),
                       Color::Bytes(150, 235, 160), Color::Bytes(200, 150, 255)};
            break;
        case ParticlePreset::PickupBurst:
            burstCount = 24;
            lifetimeMin = 0.35f, lifetimeMax = 0.6f;
            speedMin = 2.5f, speedMax = 4.5f;
            upwardBias = 0.2f;
            drag = 3;
            startSize = 0.22f, endSize = 0.03f;
            spinMax = 200;
            additive = true;
            shape = ParticleShape::Star;
            palette = {Color::Bytes(255, 255, 255), Color::Bytes(140, 240, 255), Color::Bytes(255, 200, 235)};
            break;
    }
}

float ParticleSystem::Rand01() {
    // xorshift32, seeded per system so effects never touch the game's generator.
    // Seeds follow creation order, so a headless run looks the same each time.
    static uint32_t nextSeed = 0x9E3779B9u;
    if (rng_ == 0) rng_ = (nextSeed += 0x6D2B79F5u) | 1u;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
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
        p.velocity += Vector3::down() * (gravity * p.size * dt);
        p.velocity *= std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    cycleTime_ += dt;
    if (cycleTime_ < duration) {
        emitDebt_ += rate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
    } else if (loop) {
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
    if (listed_) RenderRegistry::Get().particles.Remove(this), listed_ = false;
    particles_.clear();
    playing_ = false;
}

void ParticleSystem::OnDestroy() { OnDisable(); }

ParticleSystem::~ParticleSystem() {
    if (listed_) RenderRegistry::Get().particles.Remove(this);
}

}  // namespace engine
