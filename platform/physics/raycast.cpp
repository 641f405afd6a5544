/*
 * Finds the nearest collider along a ray through Bullet's world. Raycast turns away unusable
 * input, flushes the scene and passes a RayCallback to rayTest, which asks needsCollision about
 * candidates and addSingleResult about the hits on them. The shorter overload takes the same path
 * and drops the hit details.
 */
#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {

// Longer rays lose too much float precision to be worth it.
constexpr float kLongestRay = 1e4f;
// A hit this close to the origin means the ray starts inside (or on) that collider.
constexpr float kInsideDistance = 1e-4f;

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int mask, bool triggers, float minFraction)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers), minimum(minFraction) {}
    int layerMask;
    bool hitTriggers;
    float minimum;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = PhysicsScene::BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!o) return false;
        const Collider* c = o->collider;
        if (!PhysicsScene::Valid(c) || (c->isTrigger && !hitTriggers)) return false;
        // Clamping keeps the shift in range: a layer of -2 is tested as layer 0, and layer 3 tests
        // mask bit 8.
        int layer = std::clamp(c->gameObject()->layer, 0, Physics::kLayerCount - 1);
        return (layerMask & static_cast<int>(1u << layer)) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Returning the closest fraction unchanged leaves the ray at its present reach, so
        // colliders farther along can still be hit.
        if (r.m_hitFraction < minimum) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) {
    PhysicsWorld* pw = PhysicsWorld::Current();
    Vector3 dir = direction.normalized();
    // The negated comparison also turns away a NaN distance.
    if (!pw || dir == Vector3::zero() || !(maxDistance > 0)) return false;
    float length = std::min(maxDistance, kLongestRay);
    PhysicsScene& scene = pw->scene();
    scene.Flush();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    // Bullet measures hits as fractions of the ray, so the distance is converted: on a ray of 100
    // units, 1e-4 becomes 1e-6.
    RayCallback callback(from, to, layerMask, hitTriggers, kInsideDistance / length);
    scene.world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
    // Scaled by the clamped length, not maxDistance: an infinite ray hit at fraction 0.5 reports
    // 5000.
    hit.distance = callback.m_closestHitFraction * length;
    hit.collider = PhysicsScene::BodyOf(callback.m_collisionObject)->collider;
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, hitTriggers);
}

}  // namespace engine
