// The convex sweep the character mover is built on.
#include "platform/physics/collider.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {

// Keeps the closest hit of a sweep, filtering first by object and then by the direction of the
// surface.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const ColliderBody& s)
        : ClosestConvexResultCallback(from, to), self(s), direction((to - from).normalized()) {}
    const ColliderBody& self;
    btVector3 direction;

    // Replaces Bullet's own group and mask test, so these checks alone decide what the sweep can
    // meet.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = PhysicsScene::BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!o || o == &self) return false;
        const Collider* c = o->collider;
        if (c->isTrigger || c->gameObject() == self.collider->gameObject()) return false;
        return PhysicsScene::Valid(c) && PhysicsScene::LayersCollide(self.collider, c);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Mesh hits may arrive in the object's local space; a normal is a direction, so only the
        // rotation is applied.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the motion leaves or grazes do not stop it.
        if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
        // Reached only by surfaces facing the motion. Moving along +x, a wall with normal (-1, 0,
        // 0) gives -1 and counts, while a floor gives 0 and is passed over without shortening the
        // search.
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

bool PhysicsScene::Sweep(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                         const ColliderBody& self, SweepHit& hit) {
    SweepCallback callback(from, to, self);
    // Both ends have the same identity rotation, so the shape only translates. On a miss, hit is
    // left untouched.
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    world.convexSweepTest(&shape, a, b, callback);
    if (!callback.hasHit()) return false;
    hit.body = BodyOf(callback.m_hitCollisionObject);
    hit.fraction = callback.m_closestHitFraction;
    hit.point = callback.m_hitPointWorld;
    hit.normal = callback.m_hitNormalWorld.normalized();
    return hit.body != nullptr;
}

}  // namespace engine
