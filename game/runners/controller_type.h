// Which mover drives a rival bride.
#pragma once

#include <cstdint>

namespace game {

enum class ControllerType : int32_t {
    NavMeshController = 0,    // the navigation agent walks her; the mover carries her when bumped
    CharacterController = 1,  // the mover always carries her, turned toward her target point
};

}  // namespace game
