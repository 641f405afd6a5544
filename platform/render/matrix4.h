// A 4 × 4 column-major matrix for poses and projections (left-handed,
// y up, z forward, like the rest of the engine); what the renderer hands
// to the GPU and what skinning composes.
#pragma once

#include <array>

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

class Transform;

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

    static Matrix4 identity() { return {}; }
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Looking along +z from the camera, depth mapped to [−1, 1] from near to far.
    static Matrix4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // The inverse of a camera's pose: world → view space.
    static Matrix4 View(Vector3 position, Quaternion rotation);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4 inverse() const;
};

// The pose of a transform in the world, through its parent chain.
Matrix4 LocalToWorld(const Transform* t);

}  // namespace engine
