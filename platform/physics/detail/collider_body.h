// Private: what physics keeps for one registered collider: its Bullet shape
// and object, and the values they were last built and placed from, so a step
// only touches Bullet for what changed.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

class Collider;
class Rigidbody;

enum class BodyMode { Static, Kinematic, Dynamic };

// The numbers a shape is built from; a different key means a new shape.
struct ShapeKey {
    std::array<float, 10> values{};
    unsigned meshVersion = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderBody {
    Collider* collider = nullptr;
    uint64_t serial = 0;
    size_t index = 0;  // in PhysicsScene::bodies

    // Bullet side.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> meshShape;  // the unscaled mesh under a scaled one
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;
    bool inBullet = false;
    bool built = false;

    // What it was built from.
    ShapeKey key;
    BodyMode mode = BodyMode::Static;
    Rigidbody* rigidbody = nullptr;  // set when this collider carries the body
    int layer = -1;
    unsigned matrixVersion = 0;
    bool trigger = false;
    // A rigid body (simulated or kinematic), a mover or a collider riding on
    // one: only such a side can begin a trigger contact.
    bool mobile = false;
    Vector3 centerOffset;  // from the transform's origin to the Bullet object, in local space (scaled)

    // Where it was last placed from.
    bool placed = false;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    // The physics step in which it last moved, was placed afresh or could
    // otherwise have changed what it overlaps.
    uint64_t changedInStep = 0;
};

}  // namespace engine
