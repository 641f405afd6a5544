/*
 * Turns a preset value into settings on the engine's particle system. ApplyParticlePreset first
 * writes the shared defaults, then one case of the switch overwrites what differs for that effect.
 * AddParticles hands the same function to AddComponent as a setup callback, so a new effect and an
 * existing system get their look by one path. No state is kept here: everything ends up in the
 * particle system passed in.
 */
#include "game/art/particles/particle_presets.h"

#include "platform/scene/game_object.h"

namespace game {

// Ten fields get defaults, but burst count, lifetimes, speeds, sizes, shape and palette do not, so
// each case has to set those itself. A new preset that leaves one out keeps whatever the system
// held before. A value that matches no case gets the defaults alone.
void ApplyParticlePreset(engine::ParticleSystem& s, ParticlePreset p) {
    // Defaults first, so presets differ only where they say.
    s.loop = false;
    s.duration = 0.1f;
    // With no rate and no loop an effect is a single burst, unless its case says otherwise.
    s.rate = 0;
    s.gravity = 0;
    s.drag = 0;
    s.spinMax = 0;
    s.fadeOut = 0.4f;
    s.additive = false;
    s.emitRadius = 0.1f;
    s.upwardBias = 0.5f;
    switch (p) {
        case ParticlePreset::SmokePuff:
            s.burstCount = 14;
            s.lifetimeMin = 0.5f, s.lifetimeMax = 0.9f;
            s.speedMin = 0.6f, s.speedMax = 1.6f;
            s.upwardBias = 0.3f;
            s.emitRadius = 0.3f;
            s.drag = 2.5f;
            // The puff doubles in size as it ages while the drag slows it, so it swells near its
            // origin instead of flying off.
            s.startSize = 0.45f, s.endSize = 0.9f;
            s.fadeOut = 0.7f;
            s.shape = engine::ParticleShape::SoftDot;
            s.palette = {engine::Color::Bytes(255, 255, 255, 220), engine::Color::Bytes(240, 236, 245, 200)};
            break;
        case ParticlePreset::Splash:
            s.burstCount = 26;
            s.lifetimeMin = 0.5f, s.lifetimeMax = 0.8f;
            s.speedMin = 3, s.speedMax = 5.5f;
            s.upwardBias = 0.85f;
            s.emitRadius = 0.35f;
            // The strongest gravity of the presets, paired with a high upward bias, so the drops
            // shoot up and are pulled back down.
            s.gravity = 14;
            s.startSize = 0.22f, s.endSize = 0.1f;
            s.shape = engine::ParticleShape::SoftDot;
            s.palette = {engine::Color::Bytes(255, 255, 255, 235), engine::Color::Bytes(170, 240, 245, 230)};
            break;
        case ParticlePreset::Sparkles:
            // The one preset that loops, so it does not end by itself; whoever adds it decides
            // when it stops.
            s.loop = true;
            s.duration = 1;
            s.burstCount = 4;
            s.rate = 14;
            s.lifetimeMin = 0.5f, s.lifetimeMax = 0.9f;
            s.speedMin = 0.3f, s.speedMax = 0.9f;
            s.upwardBias = 0.6f;
            s.emitRadius = 0.45f;
            s.startSize = 0.16f, s.endSize = 0.02f;
            s.spinMax = 180;
            s.additive = true;
            s.shape = engine::ParticleShape::Star;
            s.palette = {engine::Color::Bytes(255, 250, 210), engine::Color::Bytes(255, 215, 240),
                         engine::Color::Bytes(200, 250, 255)};
            break;
        case ParticlePreset::FlowerBurst:
            s.burstCount = 22;
            s.lifetimeMin = 0.9f, s.lifetimeMax = 1.4f;
            s.speedMin = 2.5f, s.speedMax = 4.5f;
            s.upwardBias = 0.8f;
            s.gravity = 6;
            s.drag = 0.6f;
            s.startSize = 0.28f, s.endSize = 0.22f;
            s.spinMax = 240;
            s.shape = engine::ParticleShape::Flower;
            s.palette = {engine::Color::Bytes(255, 140, 190), engine::Color::Bytes(255, 255, 255),
                         engine::Color::Bytes(255, 200, 90), engine::Color::Bytes(250, 170, 220)};
            break;
        case ParticlePreset::Confetti:
            s.loop = false;
            s.duration = 1.2f;
            s.burstCount = 50;
            // Burst and rate work together here: 50 pieces at once, then more for the rest of the
            // 1.2 s duration.
            s.rate = 40;
            s.lifetimeMin = 1.6f, s.lifetimeMax = 2.4f;
            s.speedMin = 4, s.speedMax = 7;
            s.upwardBias = 0.9f;
            s.emitRadius = 0.5f;
            s.gravity = 5;
            s.drag = 1.2f;
            // Equal start and end sizes, so a piece leaves by fading and not by shrinking.
            s.startSize = 0.16f, s.endSize = 0.16f;
            s.spinMax = 540;
            s.fadeOut = 0.2f;
            s.shape = engine::ParticleShape::Square;
            s.palette = {engine::Color::Bytes(255, 120, 170), engine::Color::Bytes(120, 210, 255),
                         engine::Color::Bytes(255, 225, 90), engine::Color::Bytes(150, 235, 160),
                         engine::Color::Bytes(200, 150, 255)};
            break;
        case ParticlePreset::PickupBurst:
            s.burstCount = 24;
            s.lifetimeMin = 0.35f, s.lifetimeMax = 0.6f;
            s.speedMin = 2.5f, s.speedMax = 4.5f;
            s.upwardBias = 0.2f;
            // The highest drag of the presets and no gravity: the stars shoot out, brake quickly
            // and shrink almost to nothing.
            s.drag = 3;
            s.startSize = 0.22f, s.endSize = 0.03f;
            s.spinMax = 200;
            s.additive = true;
            s.shape = engine::ParticleShape::Star;
            s.palette = {engine::Color::Bytes(255, 255, 255), engine::Color::Bytes(140, 240, 255),
                         engine::Color::Bytes(255, 200, 235)};
            break;
        case ParticlePreset::MudTrail:
            // Brown blobs flung low behind her while she is dirty: emission
            // stops with the splash's 2.25 s, the blobs lie a while and fade.
            s.duration = 2.25f;
            s.burstCount = 6;
            s.rate = 22;
            s.lifetimeMin = 1.4f, s.lifetimeMax = 2.2f;
            s.speedMin = 0.4f, s.speedMax = 1.2f;
            s.upwardBias = 0.25f;
            s.emitRadius = 0.25f;
            s.gravity = 3;
            s.drag = 2.5f;
            s.startSize = 0.26f, s.endSize = 0.42f;
            s.fadeOut = 0.5f;
            s.shape = engine::ParticleShape::SoftDot;
            s.palette = {engine::Color::Bytes(120, 80, 45, 235), engine::Color::Bytes(96, 64, 36, 225),
                         engine::Color::Bytes(140, 98, 58, 215)};
            break;
    }
}

// The preset is captured by value, so the callback holds its own copy. The object must not be
// null, as it is used at once.
engine::ParticleSystem* AddParticles(engine::GameObject* object, ParticlePreset preset) {
    // The look is set as the effect is made, before it is first shown and plays.
    return object->AddComponent<engine::ParticleSystem>(
        [preset](engine::ParticleSystem& system) { ApplyParticlePreset(system, preset); });
}

}  // namespace game
