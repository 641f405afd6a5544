/*
 * Ties a collider's membership of the physics world to its life: enabling adds it to the current
 * world; disabling, destroying or deleting it takes it out.
 */
#include "platform/physics/collider.h"

#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {
uint64_t gNextSerial = 1;
}

Collider::Collider(Shape shape) : shape_(shape), serial_(gNextSerial++) {}

Collider::~Collider() {
    if (world_) world_->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const {
    // Until physics has built the Bullet object, the box is a point at the transform's position.
    if (!body_ || !body_->object) return Bounds{transform()->position(), Vector3::zero()};
    btVector3 lo, hi;
    body_->shape->getAabb(body_->object->getWorldTransform(), lo, hi);
    // Corners at 1 and 5 on an axis give centre 3 and extent 2.
    return Bounds{FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

void Collider::OnEnable() {
    if (world_) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
}

void Collider::OnDestroy() {
    if (world_) world_->Remove(this);
}

}  // namespace engine
