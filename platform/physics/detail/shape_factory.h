// Private: builds the Bullet shape of a collider at a given world scale.
#pragma once

#include "platform/physics/detail/collider_body.h"

namespace engine {

ShapeKey ShapeKeyOf(const Collider& c, Vector3 scale);
// Replaces b's shape with one built from its collider; sets b.key and b.centerOffset.
void BuildShape(ColliderBody& b, Vector3 scale);

}  // namespace engine
