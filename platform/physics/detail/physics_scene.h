// Private: the Bullet world behind PhysicsWorld, the registered colliders
// and the trigger pairs that currently overlap.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/detail/collider_body.h"
#include "platform/physics/detail/trigger_pairs.h"

namespace engine {

class Collider;
class CharacterController;

// The closest blocking surface a sweep met.
struct SweepHit {
    ColliderBody* body = nullptr;
    float fraction = 1;
    btVector3 point;
    btVector3 normal;
};

struct PhysicsScene {
    PhysicsScene();
    ~PhysicsScene();

    void Add(Collider* c);
    void Remove(Collider* c);
    // Builds and places colliders that joined since the last step, so queries
    // made between steps see them.
    void Flush();
    void Step();
    void Clear();

    // Brings one collider's Bullet object up to date with its component and
    // transform; true when it was moved.
    bool Sync(ColliderBody& b);
    void PlaceAt(ColliderBody& b, Vector3 position, Quaternion rotation);

    // Sweeps a convex shape for the mover, skipping its own object's colliders,
    // triggers and layers it does not collide with. Only surfaces faced by the
    // motion count.
    bool Sweep(const btConvexShape& shape, const btVector3& from, const btVector3& to, const ColliderBody& self,
               SweepHit& hit);
    // Trigger pairs the given collider overlaps now that began; the pair set
    // is updated.
    std::vector<TriggerPair> NewTriggerContacts(ColliderBody& b);
    void DeliverTriggerContacts(const std::vector<TriggerPair>& entered);

    static bool Valid(const Collider* c);
    static bool LayersCollide(const Collider* a, const Collider* b);
    static ColliderBody* BodyOf(const btCollisionObject* o) { return static_cast<ColliderBody*>(o->getUserPointer()); }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderBody>> bodies;
    std::vector<ColliderBody*> unplaced;
    TriggerPairs pairs;
    bool bodiesChanged = true;
    uint64_t stepCount = 0;

private:
    void Rebuild(ColliderBody& b);
    void RemoveFromBullet(ColliderBody& b);
    void AddToBullet(ColliderBody& b);
    void AssignRigidbodies();
    void ApplyForces(ColliderBody& b);
    void WriteBack(ColliderBody& b);
    // The touching trigger pairs with a side for which `changed` holds, sorted.
    std::vector<TriggerPair> GatherOverlaps(const std::function<bool(const ColliderBody*)>& changed);
};

}  // namespace engine
