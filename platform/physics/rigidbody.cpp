/*
 * Routes a body's velocities to whichever place holds them: the Bullet body while a dynamic one is
 * simulated, otherwise the component's own fields. Enabling, disabling or destroying the component
 * tells the current physics world, if there is one, that its bodies changed.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/physics_world.h"

namespace engine {

namespace {

btRigidBody* Simulated(ColliderBody* b) {
    if (!b || !b->inBullet || b->mode != BodyMode::Dynamic) return nullptr;
    return btRigidBody::upcast(b->object.get());
}

void TellWorld() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodiesChanged();
}

}  // namespace

Rigidbody::~Rigidbody() {
    // The back pointer goes first, so nothing run by the notice can reach this dying component
    // through it.
    if (driven_) driven_->rigidbody = nullptr;
    if (driven_) TellWorld();
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = Simulated(driven_)) return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    if (btRigidBody* b = Simulated(driven_)) {
        b->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, so the new velocity would otherwise wait until
        // something woke it.
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = Simulated(driven_)) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (btRigidBody* b = Simulated(driven_)) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

void Rigidbody::OnEnable() { TellWorld(); }
void Rigidbody::OnDisable() { TellWorld(); }

}  // namespace engine
