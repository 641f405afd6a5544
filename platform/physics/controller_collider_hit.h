// What the character mover reports to its object's components when a move
// touches a collider.
#pragma once

#include "platform/core/vector.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Vector3 point;
    Vector3 normal;         // of the surface hit, pointing at the mover
    Vector3 moveDirection;  // direction of the part of the move that hit
    float moveLength = 0;   // length of that part of the move
};

}  // namespace engine
