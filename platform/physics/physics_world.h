// The physics world of the running app: an engine module that owns the
// simulation. Add it to the World (world.AddModule(&physics)); while it
// lives it is the current physics world, which colliders join when enabled.
// Create it before the scene's objects.
//
// Each physics step (after every component's FixedUpdate) it places
// kinematic and static colliders where their transforms are, applies the
// bodies' forces, simulates one 0.02 s step, writes simulated bodies back to
// their transforms and delivers the trigger contacts that began.
#pragma once

#include <memory>

#include "platform/scene/engine_module.h"

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsScene;

class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();  // null when there is none

    void PhysicsStep() override;
    void OnSceneUnloading() override;

    // Engine side: colliders and bodies join and leave.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void BodiesChanged();
    PhysicsScene& scene() { return *scene_; }

private:
    std::unique_ptr<PhysicsScene> scene_;
    PhysicsWorld* previous_;
};

}  // namespace engine
