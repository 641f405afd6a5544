// Where the camera comes to rest when a level ends, checked against the
// scene's geometry: the follow anchor behind the bride at the kiss point (a
// win) and at her cry spot (a loss), and the bouquet lane's throw framing.
// A camera inside a prop fills the screen with it; one whose view of the
// bride is cut by a prop shows the result panel over a wall.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// One message per end pose that sits inside geometry or cannot see the
// bride; none when every pose is clear.
void CheckEndPoses(const engine::World& world, std::vector<std::string>& problems);

}  // namespace game
