// The game's particle effects: the look and motion of each, set on the
// engine's particle system.
#pragma once

#include "platform/render/particle_system.h"

namespace engine {
class GameObject;
}

namespace game {

enum class ParticlePreset { SmokePuff, Splash, Sparkles, FlowerBurst, Confetti, PickupBurst, MudTrail };

// Sets the preset's look and motion on an effect.
void ApplyParticlePreset(engine::ParticleSystem& system, ParticlePreset preset);
// Adds an effect with the preset's look to the object.
engine::ParticleSystem* AddParticles(engine::GameObject* object, ParticlePreset preset);

}  // namespace game
