// A particle effect on an object: shown, it plays from the start; hidden
// and shown again, it starts over. Particles live in world space, so an
// effect detached and left behind keeps playing where it was.
//
// Effects draw their own random numbers: they must never disturb the game's
// shared generator, whose sequence the game's outcomes depend on.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace engine {

enum class ParticleShape { SoftDot = 0, Square = 1, Flower = 2, Star = 3 };

struct Particle {
    Vector3 position, velocity;
    float age = 0, life = 1;
    float size = 0.2f;
    float rotation = 0, spin = 0;
    Color color;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    // `setup` sets the look and motion as the effect is made, before it is
    // first shown (and so plays): the game's presets come this way.
    explicit ParticleSystem(const std::function<void(ParticleSystem&)>& setup) { setup(*this); }

    bool loop = false;
    bool playOnShow = true;
    float duration = 1;   // emission time of one cycle, seconds
    int burstCount = 20;  // at the start of each cycle
    float rate = 0;       // per second during the cycle
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
    float speedMin = 1, speedMax = 3;
    float upwardBias = 0.5f;  // 0 all directions, 1 straight up
    float emitRadius = 0.1f;
    float gravity = 0;  // units/s² downward
    float drag = 0;     // fraction of speed lost per second
    float startSize = 0.2f, endSize = 0.05f;
    float spinMax = 0;     // degrees per second
    float fadeOut = 0.3f;  // last fraction of life that fades
    ParticleShape shape = ParticleShape::SoftDot;
    bool additive = false;
    std::vector<Color> palette{Color::white()};
    float scale = 1;
    int maxParticles = 400;

    void Play();  // from the start
    void Stop();  // no new particles; the live ones finish
    void Clear();
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the effect; Update calls it with the frame time.
    void Simulate(float dt);

    ~ParticleSystem() override;  // a world torn down whole sends no OnDisable
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Emit(int count);
    float Rand01();

    std::vector<Particle> particles_;
    float cycleTime_ = 0, emitDebt_ = 0;
    bool playing_ = false;
    bool listed_ = false;
    uint32_t rng_ = 0;
};

}  // namespace engine
