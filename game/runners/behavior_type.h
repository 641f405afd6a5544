// A runner's motion state: on the floor, in the air after a jump, or flying
// (which floor contact leaves alone).
#pragma once

#include <cstdint>

namespace game {

enum class BehaviorType : int32_t { Floor = 0, Space = 1, Fly = 2 };

}  // namespace game
