// A sphere in the object's local space; the largest scale axis scales it.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    explicit SphereCollider(float radius_, Vector3 center_ = Vector3::zero())
        : Collider(Shape::Sphere), center(center_), radius(radius_) {}

    Vector3 center = Vector3::zero();
    float radius = 0.5f;
};

}  // namespace engine
