// The review scene (--showcase): every model, every animation and every
// widget kind of the game in one place, for artists and reviewers.
#pragma once

namespace engine {
class World;
}

namespace game {

inline constexpr int kShowcaseScene = 100;
void RegisterShowcase(engine::World& world);

}  // namespace game
