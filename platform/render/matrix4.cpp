/*
 * Builds poses, camera and projection matrices and applies them to points and directions. Matrices
 * act on column vectors, so in a product the right-hand factor acts first: projection * view *
 * pose takes a mesh point to clip space. A default Matrix4 is the identity, and the builders rely
 * on that by writing only the entries that differ. LocalToWorld chains TRS poses through the
 * parents, View gives the opposite mapping for a camera, and MultiplyPoint finishes a projection
 * with the divide by w.
 */
#include "platform/render/matrix4.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/scene/transform.h"

namespace engine {

// Columns 0 to 2 are the rotated x, y and z axes, each times its own scale, and column 3 is the
// position; the bottom row stays 0 0 0 1 from the identity. The formula needs a unit quaternion,
// as q is not normalised here. For 90° about y, q = (0, 0.707, 0, 0.707), column 2 becomes (1, 0,
// 0) * s.z, so forward turns to +x.
Matrix4 Matrix4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4 r;
    r.at(0, 0) = (1 - 2 * (y * y + z * z)) * s.x;
    r.at(1, 0) = (2 * (x * y + z * w)) * s.x;
    r.at(2, 0) = (2 * (x * z - y * w)) * s.x;
    r.at(0, 1) = (2 * (x * y - z * w)) * s.y;
    r.at(1, 1) = (1 - 2 * (x * x + z * z)) * s.y;
    r.at(2, 1) = (2 * (y * z + x * w)) * s.y;
    r.at(0, 2) = (2 * (x * z + y * w)) * s.z;
    r.at(1, 2) = (2 * (y * z - x * w)) * s.z;
    r.at(2, 2) = (1 - 2 * (x * x + y * y)) * s.z;
    r.at(0, 3) = p.x;
    r.at(1, 3) = p.y;
    r.at(2, 3) = p.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Matrix4 r;
    float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    // Clears the identity's 1 at (3, 3), which would otherwise make w = z + 1 instead of z.
    r.m.fill(0);
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    // With w = z, these two entries put z = n at (n² − fn) / (f − n) / n = −1 and z = f at +1.
    // Equal n and f would divide by zero.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    r.at(3, 2) = 1;
    return r;
}

// Maps each range linearly to [−1, 1]; w stays 1, so nothing shrinks with distance. For l = −2 and
// rt = 6 the scale is 0.25 and the shift −0.5, which sends −2 to −1 and 6 to 1. The two ends of a
// range must differ.
Matrix4 Matrix4::Orthographic(float l, float rt, float b, float t, float n, float f) {
    Matrix4 r;
    r.at(0, 0) = 2 / (rt - l);
    r.at(1, 1) = 2 / (t - b);
    r.at(2, 2) = 2 / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    // Normalised first because TRS expects a unit quaternion.
    Quaternion inv = Quaternion::Inverse(rotation.normalized());
    Matrix4 r = TRS(Vector3::zero(), inv, Vector3::one());
    // Undoing "rotate, then move" means moving back first and rotating after, so the translation
    // is the negated position turned by the inverse rotation, not −position itself.
    Vector3 t = inv * (-position);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    // Filled apart from both operands, so a = a * b reads only old values.
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // A point in the camera's plane has w = 0 under Perspective; the floor keeps the divide from
    // giving infinities or NaN there.
    if (std::fabs(w) < 1e-12f) w = 1e-12f;
    return {x / w, y / w, z / w};
}

// Skips the bottom row and the divide, so it suits poses, whose bottom row is 0 0 0 1, but not a
// perspective matrix.
Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out column 3, so directions turn and scale but do not move. The result keeps the scale in
// its length.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// General inverse by cofactors; poses with zero scale give zeros rather
// than infinities so one flattened object cannot poison a batch.
Matrix4 Matrix4::inverse() const {
    // Raw column-major access: a[4] is row 0 of column 1. The array inv collects the adjugate, the
    // transposed cofactors, in the same layout, so it only has to be divided by the determinant.
    const float* a = m.data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Expands along the first column, reusing the cofactors already in inv[0], inv[4], inv[8] and
    // inv[12].
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 r;
    // The determinant of a pose is the product of its three scales, so the limit is tiny on
    // purpose: a uniform scale of 0.001 gives 1e-9 and still inverts.
    if (std::fabs(det) < 1e-30f) {
        r.m.fill(0);
        return r;
    }
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

// Recurses to the root and multiplies on the way back, parent on the left, so a point passes
// through its own pose first. Nothing is cached: each call walks the whole chain, and t must not
// be null.
Matrix4 LocalToWorld(const Transform* t) {
    Matrix4 local = Matrix4::TRS(t->localPosition, t->localRotation, t->localScale);
    return t->parent() ? LocalToWorld(t->parent()) * local : local;
}

}  // namespace engine
