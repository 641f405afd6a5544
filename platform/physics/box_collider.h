// A box in the object's local space; its size may change at run time.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    explicit BoxCollider(Vector3 size_, Vector3 center_ = Vector3::zero())
        : Collider(Shape::Box), center(center_), size(size_) {}

    Vector3 center = Vector3::zero();
    Vector3 size = Vector3::one();
};

}  // namespace engine
