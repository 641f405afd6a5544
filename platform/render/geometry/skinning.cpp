/*
 * Chains local bone transforms into model space and gives each vertex up to four bones with
 * weights. SkinToSegments measures vertices against bone segments, while BindToBone skips the
 * measuring; both replace any earlier binding. Mesh and segments must be in the same space, and
 * bone numbers must fit 0–255 because they are stored in a byte.
 */
#include "platform/render/geometry/skinning.h"

#include <algorithm>
#include <array>

namespace engine {

std::vector<BonePose> BindPoses(const SkeletonData& skeleton) {
    std::vector<BonePose> poses(skeleton.bones.size());
    for (size_t i = 0; i < skeleton.bones.size(); ++i) {
        const auto& b = skeleton.bones[i];
        // Parents come before children in every rig we build; a stray
        // forward reference is treated as a root.
        if (b.parent >= 0 && static_cast<size_t>(b.parent) < i) {
            const BonePose& p = poses[b.parent];
            poses[i].position = p.position + p.rotation * b.localPosition;
            poses[i].rotation = p.rotation * b.localRotation;
        } else {
            poses[i].position = b.localPosition;
            poses[i].rotation = b.localRotation;
        }
    }
    return poses;
}

namespace {

float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Clamping measures past the ends to the nearest joint: from (0, 0, 0) to (2, 0, 0), point (3,
    // 1, 0) gives t = 1.5, cut to 1. A zero-length segment counts as its head.
    float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vector3::Distance(p, a + ab * t);
}

}  // namespace

void SkinToSegments(MeshData& mesh, const std::vector<BoneSegment>& segments, float reach) {
    const size_t n = mesh.positions.size();
    // With no segments this default stands: all weight on bone 0.
    mesh.boneIndices.assign(n, {0, 0, 0, 0});
    mesh.boneWeights.assign(n, {1, 0, 0, 0});
    if (segments.empty()) return;
    for (size_t v = 0; v < n; ++v) {
        std::vector<std::pair<float, int>> near;
        for (const auto& s : segments) near.push_back({DistanceToSegment(mesh.positions[v], s.head, s.tail), s.bone});
        std::sort(near.begin(), near.end());
        // Weight by how much farther than the nearest bone each one is, so
        // the bone a vertex sits on always leads, whatever the limb's girth.
        const float d0 = near.front().first;
        std::array<float, 4> w{};
        std::array<uint8_t, 4> idx{};
        float sum = 0;
        const size_t count = std::min<size_t>(4, near.size());
        for (size_t k = 0; k < count; ++k) {
            // Extra distance in units of reach, which must not be zero. At one reach the weight is
            // 1/16, at half a reach about 0.52.
            float x = (near[k].first - d0) / reach;
            float wk = 1.0f / (1.0f + x * x * x * x * 15.0f);
            // Sorted by distance, so every later bone would be weaker still. The cut comes at
            // about 1.34 reaches.
            if (k > 0 && wk < 0.02f) break;
            w[k] = wk;
            idx[k] = static_cast<uint8_t>(near[k].second);
            sum += wk;
        }
        // The nearest bone always adds 1, so sum is never zero. Raw weights 1 and 1/16 become 0.94
        // and 0.06.
        for (auto& x : w) x /= sum;
        mesh.boneIndices[v] = idx;
        mesh.boneWeights[v] = w;
    }
}

void BindToBone(MeshData& mesh, int bone) {
    mesh.boneIndices.assign(mesh.positions.size(), {static_cast<uint8_t>(bone < 0 ? 0 : bone), 0, 0, 0});
    mesh.boneWeights.assign(mesh.positions.size(), {1, 0, 0, 0});
}

}  // namespace engine
