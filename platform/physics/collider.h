// The base of every collision shape on an object. A collider takes part in
// physics while it is enabled on an active object; the shape classes below it
// say what it looks like. Its object's layer and tag are read at every step.
#pragma once

#include <cstdint>

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderBody;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
};

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Mesh, Controller };

    ~Collider() override;

    // A trigger reports overlaps and blocks nothing. May change at any time.
    bool isTrigger = false;

    Shape shape() const { return shape_; }
    // The rigid body on this collider's object, if any.
    Rigidbody* attachedRigidbody() const;
    // The world box around the collider as physics last placed it.
    Bounds bounds() const;
    // Registered with a physics world (enabled, on an active object).
    bool inPhysicsWorld() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(Shape shape);
    PhysicsWorld* physicsWorld() const { return world_; }
    ColliderBody* body() const { return body_; }

private:
    friend class PhysicsWorld;
    friend struct PhysicsScene;

    Shape shape_;
    uint64_t serial_;  // creation order of colliders: orders contacts reproducibly
    PhysicsWorld* world_ = nullptr;
    ColliderBody* body_ = nullptr;
};

}  // namespace engine
