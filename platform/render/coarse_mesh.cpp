/*
 * Simplifies a mesh by vertex clustering in three passes. The first assigns each vertex to a
 * cluster keyed by grid box and main bone and records the choice in `remap`, the second turns the
 * running sums into averages, and the third rewrites the triangles through `remap`. The output
 * arrays and the sums and counts share one cluster index, so they must grow together.
 */
#include "platform/render/coarse_mesh.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct CellKey {
    int32_t x, y, z, bone;
    bool operator==(const CellKey&) const = default;
};

struct CellKeyHash {
    size_t operator()(const CellKey& k) const {
        uint64_t h = 1469598103934665603ull;
        // The unsigned cast stops a negative coordinate from sign-extending into the upper half of
        // the hash.
        for (int32_t v : {k.x, k.y, k.z, k.bone}) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

int MainBone(const MeshData& m, size_t i) {
    if (i >= m.boneIndices.size() || i >= m.boneWeights.size()) return -1;
    int best = 0;
    // The strict comparison gives ties to the earlier slot: weights 0.5 and 0.5 pick slot 0.
    for (int k = 1; k < 4; ++k)
        if (m.boneWeights[i][k] > m.boneWeights[i][best]) best = k;
    return m.boneIndices[i][best];
}

}  // namespace

MeshData CoarseCopy(const MeshData& mesh, float cell) {
    // A zero, negative or NaN cell would break the divisions below, so the mesh comes back
    // uncoarsened.
    if (!(cell > 0)) return mesh;
    const size_t n = mesh.positions.size();
    const bool skinned = mesh.boneIndices.size() == n && mesh.boneWeights.size() == n;
    const bool hasNormals = mesh.normals.size() == n;
    MeshData out;
    // A cell can hold more than one cluster: vertices facing away from each
    // other stay apart. Both sides of a thin two-sided sheet (a veil, a hem)
    // fall in one cell; merged, their normals cancel and the copy draws
    // black from every side.
    std::unordered_map<CellKey, std::vector<uint32_t>, CellKeyHash> clusters;
    std::vector<uint32_t> remap(n);
    std::vector<Vector3> sums;
    std::vector<int> counts;
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = mesh.positions[i];
        // Floor, unlike truncation, keeps the boxes around zero apart: with a cell of 0.1, -0.05
        // falls in box -1 and 0.05 in box 0.
        CellKey key{static_cast<int32_t>(std::floor(p.x / cell)), static_cast<int32_t>(std::floor(p.y / cell)),
                    static_cast<int32_t>(std::floor(p.z / cell)), skinned ? MainBone(mesh, i) : 0};
        std::vector<uint32_t>& inCell = clusters[key];
        // Starts as the index a new cluster would get; if it is unchanged after the search, no
        // cluster matched.
        uint32_t c = static_cast<uint32_t>(out.positions.size());
        // The stored normals are still unnormalized sums here, which is enough because only the
        // sign of the dot product matters.
        for (uint32_t k : inCell)
            if (!hasNormals || Vector3::Dot(out.normals[k], mesh.normals[i]) > 0) {
                c = k;
                break;
            }
        if (c == out.positions.size()) {
            // The cluster takes its first vertex's attributes; its position
            // becomes the mean of its members, its normal their sum's direction.
            inCell.push_back(c);
            out.positions.push_back(p);
            if (hasNormals) out.normals.push_back(mesh.normals[i]);
            if (mesh.colors.size() == n) out.colors.push_back(mesh.colors[i]);
            if (mesh.uvs.size() == n) out.uvs.push_back(mesh.uvs[i]);
            if (skinned) {
                out.boneIndices.push_back(mesh.boneIndices[i]);
                out.boneWeights.push_back(mesh.boneWeights[i]);
            }
            sums.push_back(p);
            counts.push_back(1);
        } else {
            sums[c] += p;
            ++counts[c];
            if (hasNormals) out.normals[c] += mesh.normals[i];
        }
        remap[i] = c;
    }
    for (size_t c = 0; c < out.positions.size(); ++c) {
        out.positions[c] = sums[c] / static_cast<float>(counts[c]);
        if (hasNormals) out.normals[c] = out.normals[c].normalized();
    }
    out.submeshes.resize(mesh.submeshes.size());
    for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
        const auto& in = mesh.submeshes[s];
        // One or two leftover indices at the end form no triangle and are ignored.
        for (size_t t = 0; t + 2 < in.size(); t += 3) {
            if (in[t] >= n || in[t + 1] >= n || in[t + 2] >= n) continue;
            uint32_t a = remap[in[t]], b = remap[in[t + 1]], c = remap[in[t + 2]];
            if (a == b || b == c || a == c) continue;
            out.submeshes[s].insert(out.submeshes[s].end(), {a, b, c});
        }
    }
    return out;
}

}  // namespace engine
