// A capsule in the object's local space: `height` is the whole length, caps
// included, along the axis `direction` (0 x, 1 y, 2 z).
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    CapsuleCollider(float radius_, float height_, int direction_ = 1, Vector3 center_ = Vector3::zero())
        : Collider(Shape::Capsule), center(center_), radius(radius_), height(height_), direction(direction_) {}

    Vector3 center = Vector3::zero();
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace engine
