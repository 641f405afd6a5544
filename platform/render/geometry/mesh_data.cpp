// MeshData and SkeletonData operations that the model builders and the
// renderer share.
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace engine {

TriangleMesh MeshData::ToTriangleMesh() const {
    TriangleMesh out;
    out.vertices = positions;
    size_t total = 0;
    for (const auto& sub : submeshes) total += sub.size();
    out.indices.reserve(total);
    // A triangle with an index past the vertices is dropped whole, and so is
    // a submesh's unfinished last triangle: physics and navigation must
    // never read past the vertex list.
    const size_t n = positions.size();
    for (const auto& sub : submeshes)
        for (size_t t = 0; t + 2 < sub.size(); t += 3)
            if (sub[t] < n && sub[t + 1] < n && sub[t + 2] < n)
                out.indices.insert(out.indices.end(), {sub[t], sub[t + 1], sub[t + 2]});
    return out;
}

namespace {

// Normals of a mesh that carries none: each vertex gets the area-weighted
// average of the triangles around it, so appended pieces stay shaded.
std::vector<Vector3> AveragedNormals(const MeshData& m) {
    std::vector<Vector3> n(m.positions.size(), Vector3::zero());
    for (const auto& sub : m.submeshes) {
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            Vector3 a = m.positions[sub[t]], b = m.positions[sub[t + 1]], c = m.positions[sub[t + 2]];
            Vector3 f = Vector3::Cross(b - a, c - a);
            n[sub[t]] += f;
            n[sub[t + 1]] += f;
            n[sub[t + 2]] += f;
        }
    }
    for (auto& v : n) {
        v = v.normalized();
        if (v.sqrMagnitude() == 0) v = Vector3::up();
    }
    return n;
}

}  // namespace

void MeshData::Append(const MeshData& other, Vector3 offset, Quaternion rotation, Vector3 scale, int slot) {
    const size_t base = positions.size();
    const size_t count = other.positions.size();
    const bool mirrored = scale.x * scale.y * scale.z < 0;

    // Attributes present on one side only are filled with neutral values
    // so every array keeps one entry per vertex.
    const bool wantNormals = !normals.empty() || !other.normals.empty();
    const bool wantColors = !colors.empty() || !other.colors.empty();
    const bool wantUvs = !uvs.empty() || !other.uvs.empty();
    const bool wantBones = !boneWeights.empty() || !other.boneWeights.empty();
    if (wantNormals && normals.empty() && base > 0) normals = AveragedNormals(*this);
    if (wantColors && colors.empty()) colors.assign(base, Color::white());
    if (wantUvs && uvs.empty()) uvs.assign(base, Vector2::zero());
    if (wantBones && boneWeights.empty()) {
        boneIndices.assign(base, {0, 0, 0, 0});
        boneWeights.assign(base, {1, 0, 0, 0});
    }

    std::vector<Vector3> otherNormals = other.normals;
    if (wantNormals && otherNormals.empty() && count > 0) otherNormals = AveragedNormals(other);

    positions.reserve(base + count);
    for (size_t i = 0; i < count; ++i)
        positions.push_back(offset + rotation * Vector3::Scale(other.positions[i], scale));
    if (wantNormals) {
        // Normals scale by the inverse of the scale so they stay
        // perpendicular to a stretched surface.
        const Vector3 inv{scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0,
                          scale.z != 0 ? 1 / scale.z : 0};
        for (size_t i = 0; i < count; ++i)
            normals.push_back((rotation * Vector3::Scale(otherNormals[i], inv)).normalized());
    }
    if (wantColors) {
        if (other.colors.empty())
            colors.insert(colors.end(), count, Color::white());
        else
            colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    }
    if (wantUvs) {
        if (other.uvs.empty())
            uvs.insert(uvs.end(), count, Vector2::zero());
        else
            uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    }
    if (wantBones) {
        if (other.boneWeights.empty()) {
            boneIndices.insert(boneIndices.end(), count, {0, 0, 0, 0});
            boneWeights.insert(boneWeights.end(), count, {1, 0, 0, 0});
        } else {
            boneIndices.insert(boneIndices.end(), other.boneIndices.begin(), other.boneIndices.end());
            boneWeights.insert(boneWeights.end(), other.boneWeights.begin(), other.boneWeights.end());
        }
    }

    // Submesh k of the other mesh lands in slot + k; a one-slot mesh
    // therefore lands exactly in `slot`.
    if (slot < 0) slot = 0;
    const size_t needed = static_cast<size_t>(slot) + std::max<size_t>(other.submeshes.size(), 1);
    if (submeshes.size() < needed) submeshes.resize(needed);
    for (size_t k = 0; k < other.submeshes.size(); ++k) {
        auto& dst = submeshes[slot + k];
        const auto& src = other.submeshes[k];
        dst.reserve(dst.size() + src.size());
        for (size_t t = 0; t + 2 < src.size(); t += 3) {
            // A mirror turns clockwise into anticlockwise; swap two corners
            // to keep the front face in front.
            uint32_t a = src[t] + base, b = src[t + 1] + base, c = src[t + 2] + base;
            if (mirrored) std::swap(b, c);
            dst.push_back(a);
            dst.push_back(b);
            dst.push_back(c);
        }
    }
}

int SkeletonData::Find(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
