// Every scene of the game, registered with the world by name and number.
#pragma once

namespace engine {
class World;
}

namespace game {

// The loading scene "Main" is scene 0.
void RegisterScenes(engine::World& world);

}  // namespace game
