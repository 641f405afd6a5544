/*
 * Edits and queries mesh geometry on the CPU. Append bakes a transformed copy of another mesh into
 * this one, keeping each optional channel either empty or as long as positions, with SmoothNormals
 * supplying normals when only one side has them. ToTriangleMesh flattens the submeshes into one
 * index list, and Find looks up a bone by name.
 */
#include "platform/render/mesh_data.h"

namespace engine {
namespace {

// Smooth normals from the triangles (area weighted), for a mesh that has none
// and is being merged with one that does.
std::vector<Vector3> SmoothNormals(const MeshData& m) {
    std::vector<Vector3> n(m.positions.size(), Vector3::zero());
    for (const auto& sub : m.submeshes)
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            uint32_t a = sub[t], b = sub[t + 1], c = sub[t + 2];
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // Clockwise seen from the front in a left-handed frame.
            Vector3 f = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    // Vertices that no triangle uses, or whose faces cancel out, have no direction and get up.
    for (auto& v : n) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::up();
    return n;
}

}  // namespace

TriangleMesh MeshData::ToTriangleMesh() const {
    TriangleMesh out;
    out.vertices = positions;
    for (const auto& sub : submeshes)
        for (uint32_t i : sub)
            if (i < positions.size()) out.indices.push_back(i);
    // A stray index drops its whole triangle, not just itself.
    out.indices.resize(out.indices.size() / 3 * 3);
    return out;
}

// All submeshes of the other mesh end up in the one slot. Bone indices are copied unshifted, so
// both meshes must use the same bone list, and other must not be this mesh, as the last loop grows
// the list it would be walking.
void MeshData::Append(const MeshData& other, Vector3 offset, Quaternion rotation, Vector3 scale, int slot) {
    if (slot < 0) slot = 0;
    size_t base = positions.size();
    size_t n = other.positions.size();
    // Keep the optional channels parallel: fill what either side lacks.
    bool wantNormals = !normals.empty() || !other.normals.empty();
    bool wantColors = !colors.empty() || !other.colors.empty();
    bool wantUvs = !uvs.empty() || !other.uvs.empty();
    bool wantBones = !boneIndices.empty() || !other.boneIndices.empty();
    // Existing vertices are padded to base first, so that the values pushed below line up with
    // their positions.
    if (wantNormals && normals.size() != base) normals = SmoothNormals(*this);
    if (wantColors) colors.resize(base, Color::white());
    if (wantUvs) uvs.resize(base, Vector2::zero());
    if (wantBones) {
        boneIndices.resize(base, {0, 0, 0, 0});
        boneWeights.resize(base, {1, 0, 0, 0});
    }
    // Normals scale by the inverse so they stay perpendicular to a stretched surface: with scale
    // (2, 1, 1), (0.707, 0.707, 0) becomes (0.447, 0.894, 0). A flattened axis gives 0 instead of
    // infinity.
    Vector3 inv(scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0, scale.z != 0 ? 1 / scale.z : 0);
    std::vector<Vector3> otherNormals = other.normals;
    if (wantNormals && otherNormals.size() != n) otherNormals = SmoothNormals(other);
    for (size_t i = 0; i < n; ++i) {
        // Scale, then rotation, then offset, the same order as Matrix4::TRS.
        positions.push_back(rotation * Vector3::Scale(other.positions[i], scale) + offset);
        if (wantNormals) normals.push_back((rotation * Vector3::Scale(otherNormals[i], inv)).normalized());
        if (wantColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Color::white());
        if (wantUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2::zero());
        if (wantBones) {
            boneIndices.push_back(i < other.boneIndices.size() ? other.boneIndices[i] : std::array<uint8_t, 4>{});
            boneWeights.push_back(i < other.boneWeights.size() ? other.boneWeights[i]
                                                               : std::array<float, 4>{1, 0, 0, 0});
        }
    }
    // Slots skipped over are created empty.
    if (submeshes.size() <= static_cast<size_t>(slot)) submeshes.resize(slot + 1);
    auto& dst = submeshes[slot];
    for (const auto& sub : other.submeshes)
        for (uint32_t i : sub) dst.push_back(static_cast<uint32_t>(base + i));
}

// Linear search; the first bone wins when names repeat, and −1 means none has it.
int SkeletonData::Find(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
