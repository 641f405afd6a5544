// Project-wide physics settings and queries: gravity, which layers collide,
// and ray casts against the current physics world.
#pragma once

#include <limits>

#include "platform/core/vector.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int AllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Read at every physics step.
    static Vector3 gravity;

    // Symmetric; every pair of layers collides until the game says otherwise.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Everything back to colliding and the default gravity (for a fresh app or test).
    static void ResetSettings();

    // The closest collider along the ray, within maxDistance, on a layer in
    // layerMask. Triggers are skipped unless hitTriggers is set; colliders the
    // ray starts inside are not hit. Needs a current PhysicsWorld.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = AllLayers, bool hitTriggers = false);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity, int layerMask = AllLayers,
                        bool hitTriggers = false);

    // Engine side: which layers a layer collides with, as a bit mask, and a
    // counter that moves whenever the matrix changes.
    static int CollisionMask(int layer);
    static unsigned matrixVersion();
};

}  // namespace engine
