/*
 * Turns a collider's settings and world scale into a Bullet collision shape, plus a key recording
 * the inputs it was built from. BuildShape drops the old shape, stores the new key and then builds
 * by the collider's kind. Box, sphere and capsule shapes are centred on their own origin, so the
 * collider's centre travels separately in centerOffset. Mesh shapes point into buffers held by the
 * ColliderBody, which must stay unchanged while the shape lives.
 */
#include "platform/physics/detail/shape_factory.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

namespace {

// Lower bound for radii and box half extents, so a zero size or scale still gives a shape with
// some volume.
constexpr float kMinSize = 1e-4f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// A capsule's radius scales with the larger of the two cross axes.
float CrossScale(Vector3 s, int axis) {
    // With scale (1, 2, 3), an x capsule takes 3, a y capsule 3 and a z capsule 2.
    if (axis == 0) return std::max(s.y, s.z);
    if (axis == 2) return std::max(s.x, s.y);
    return std::max(s.x, s.z);
}

std::unique_ptr<btCollisionShape> Capsule(int axis, float radius, float height) {
    radius = std::max(radius, kMinSize);
    // Height includes both round caps, while Bullet wants only the part between them: radius 0.5
    // and height 2 give 1. A height below the diameter gives 0, which leaves a sphere.
    float cylinder = std::max(height - 2 * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

void BuildMesh(ColliderBody& b, const MeshCollider& m, Vector3 scale) {
    const TriangleMesh& mesh = m.mesh();
    b.meshVertices.clear();
    b.meshIndices.clear();
    for (Vector3 v : mesh.vertices) b.meshVertices.insert(b.meshVertices.end(), {v.x, v.y, v.z});
    size_t triangles = mesh.triangleCount();
    for (size_t i = 0; i < triangles * 3; ++i) {
        uint32_t index = mesh.indices[i];
        if (index >= mesh.vertices.size()) {  // a broken mesh keeps its good triangles only
            // Drops the corners of this triangle already stored, then moves i to its last corner
            // so the loop continues with the next one. For a bad index at i = 4, one corner is
            // removed and i becomes 5, then 6.
            b.meshIndices.resize(b.meshIndices.size() - i % 3);
            i += 2 - i % 3;
            continue;
        }
        b.meshIndices.push_back(static_cast<int>(index));
    }
    if (b.meshIndices.empty()) {
        // No usable triangle is left, so the body gets a shape that touches nothing and no tree is
        // built over empty arrays.
        b.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // Bullet keeps these pointers instead of copying the data, so the arrays are handed over only
    // once both vectors have stopped growing.
    b.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(b.meshIndices.size() / 3), b.meshIndices.data(), 3 * sizeof(int),
        static_cast<int>(mesh.vertices.size()), b.meshVertices.data(), 3 * sizeof(float));
    auto bvh = std::make_unique<btBvhTriangleMeshShape>(b.meshArrays.get(), true);
    if (scale == Vector3::one()) {
        b.shape = std::move(bvh);
    } else {
        // The scaled shape refers to the unscaled tree without owning it, so meshShape keeps the
        // tree alive. At unit scale the tree is the shape itself and meshShape stays null.
        b.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(scale));
        b.meshShape = std::move(bvh);
    }
}

}  // namespace

ShapeKey ShapeKeyOf(const Collider& c, Vector3 scale) {
    ShapeKey k;
    auto& v = k.values;
    switch (c.shape()) {
        case Collider::Shape::Box: {
            auto& box = static_cast<const BoxCollider&>(c);
            v = {box.center.x, box.center.y, box.center.z, box.size.x, box.size.y, box.size.z, 0};
            break;
        }
        case Collider::Shape::Sphere: {
            auto& s = static_cast<const SphereCollider&>(c);
            v = {s.center.x, s.center.y, s.center.z, s.radius, 0, 0, 0};
            break;
        }
        case Collider::Shape::Capsule: {
            auto& s = static_cast<const CapsuleCollider&>(c);
            v = {s.center.x, s.center.y, s.center.z, s.radius, s.height, static_cast<float>(s.direction), 0};
            break;
        }
        case Collider::Shape::Mesh:
            // Mesh contents are represented by the counter that SetMesh raises, which avoids
            // comparing every vertex.
            k.meshVersion = static_cast<const MeshCollider&>(c).meshVersion();
            break;
        case Collider::Shape::Controller: {
            auto& s = static_cast<const CharacterController&>(c);
            v = {s.center.x, s.center.y, s.center.z, s.radius, s.height, 0, 0};
            return k;  // the mover's capsule ignores scale
        }
    }
    // The scale keeps its sign here, because a mirrored object has the same extents but a
    // different centre offset.
    v[7] = scale.x;
    v[8] = scale.y;
    v[9] = scale.z;
    return k;
}

void BuildShape(ColliderBody& b, Vector3 scale) {
    const Collider& c = *b.collider;
    // Released from the outside in: the scaled shape refers to the tree, and the tree to the
    // arrays that BuildMesh is about to refill.
    b.shape.reset();
    b.meshShape.reset();
    b.meshArrays.reset();
    b.key = ShapeKeyOf(c, scale);
    // Extents use the absolute scale, while centre offsets and meshes use the signed one. A centre
    // at x = 1 under scale -2 moves to -2, yet the box stays 2 times as wide.
    Vector3 s = Abs(scale);
    b.centerOffset = Vector3::zero();
    switch (c.shape()) {
        case Collider::Shape::Box: {
            auto& box = static_cast<const BoxCollider&>(c);
            Vector3 half = Vector3::Scale(Abs(box.size), s) * 0.5f;
            half = {std::max(half.x, kMinSize), std::max(half.y, kMinSize), std::max(half.z, kMinSize)};
            auto shape = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet rounds box edges by its margin; keep that small against thin boxes.
            shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
            b.shape = std::move(shape);
            b.centerOffset = Vector3::Scale(box.center, scale);
            break;
        }
        case Collider::Shape::Sphere: {
            auto& sphere = static_cast<const SphereCollider&>(c);
            // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
            // becomes 1.5.
            float r = std::fabs(sphere.radius) * std::max({s.x, s.y, s.z});
            b.shape = std::make_unique<btSphereShape>(std::max(r, kMinSize));
            b.centerOffset = Vector3::Scale(sphere.center, scale);
            break;
        }
        case Collider::Shape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            // An out of range direction falls back to the nearest axis, so 7 is treated as z.
            int axis = std::clamp(cap.direction, 0, 2);
            b.shape = Capsule(axis, std::fabs(cap.radius) * CrossScale(s, axis), std::fabs(cap.height) * Axis(s, axis));
            b.centerOffset = Vector3::Scale(cap.center, scale);
            break;
        }
        case Collider::Shape::Mesh:
            BuildMesh(b, static_cast<const MeshCollider&>(c), scale);
            break;
        case Collider::Shape::Controller: {
            auto& cc = static_cast<const CharacterController&>(c);
            b.shape = Capsule(1, std::fabs(cc.radius), std::fabs(cc.height));
            b.centerOffset = cc.center;
            break;
        }
    }
}

}  // namespace engine
