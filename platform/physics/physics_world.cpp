/*
 * Connects colliders to the physics scene and tracks the current world. A new world becomes
 * current and remembers the one before it, which returns when the new one is destroyed.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/collider.h"
#include "platform/physics/detail/physics_scene.h"

namespace engine {

namespace {
PhysicsWorld* gCurrent = nullptr;
}

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<PhysicsScene>()), previous_(gCurrent) { gCurrent = this; }

PhysicsWorld::~PhysicsWorld() {
    scene_->Clear();
    if (gCurrent == this) gCurrent = previous_;
}

PhysicsWorld* PhysicsWorld::Current() { return gCurrent; }

void PhysicsWorld::PhysicsStep() { scene_->Step(); }

// With the set emptied, an overlap found later counts as newly entered.
void PhysicsWorld::OnSceneUnloading() { scene_->pairs.Clear(); }

void PhysicsWorld::Add(Collider* c) {
    c->world_ = this;
    scene_->Add(c);
}

void PhysicsWorld::Remove(Collider* c) {
    // A collider that belongs to another world is ignored.
    if (c->world_ != this) return;
    scene_->Remove(c);
}

void PhysicsWorld::BodiesChanged() { scene_->bodiesChanged = true; }

}  // namespace engine
