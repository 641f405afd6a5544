/*
 * Edits a MeshData either in place or as a new copy, treating vertices as parallel arrays and each
 * submesh as a flat list of corner indices, three per triangle. Deform and DoubleSided rely on
 * RecomputeNormals, which needs positions and triangles to be final before it runs. FlatShade and
 * DoubleSided change the vertex count, so they extend each filled attribute array along with
 * positions. An optional array is either empty or has one entry per vertex.
 */
#include "platform/render/geometry/mesh_ops.h"

#include <cmath>
#include <map>
#include <tuple>

namespace engine {

void Paint(MeshData& mesh, Color color) { mesh.colors.assign(mesh.positions.size(), color); }

void PaintBy(MeshData& mesh, const std::function<Color(Vector3)>& pick) {
    mesh.colors.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) mesh.colors[i] = pick(mesh.positions[i]);
}

MeshData Transformed(const MeshData& mesh, Vector3 offset, Quaternion rotation, Vector3 scale) {
    MeshData out;
    out.Append(mesh, offset, rotation, scale, 0);
    // Append puts every slot after `slot` in order, so the slot layout is kept.
    return out;
}

// A slotCount below 1 still gives one slot, and picks outside the range are clamped: with three
// slots, a pick of 7 lands in slot 2 and -1 in slot 0. Vertices are untouched; only index triples
// move.
void AssignSlots(MeshData& mesh, int slotCount, const std::function<int(Vector3)>& pick) {
    std::vector<std::vector<uint32_t>> slots(slotCount > 0 ? slotCount : 1);
    for (const auto& sub : mesh.submeshes) {
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            Vector3 c = (mesh.positions[sub[t]] + mesh.positions[sub[t + 1]] + mesh.positions[sub[t + 2]]) / 3.0f;
            int s = pick(c);
            if (s < 0) s = 0;
            if (s >= static_cast<int>(slots.size())) s = static_cast<int>(slots.size()) - 1;
            slots[s].insert(slots[s].end(), {sub[t], sub[t + 1], sub[t + 2]});
        }
    }
    // The new lists replace the old ones only after the loop, which is still reading them.
    mesh.submeshes = std::move(slots);
}

void Deform(MeshData& mesh, const std::function<Vector3(Vector3)>& move) {
    for (auto& p : mesh.positions) p = move(p);
    // Has to follow the move, since normals come from the new positions. Winding is left alone, so
    // a move that mirrors the shape turns the normals inward.
    RecomputeNormals(mesh);
}

void RecomputeNormals(MeshData& mesh) {
    // Weld by position rounded to a tenth of a millimetre.
    auto key = [](Vector3 p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    // Keyed by rounded position rather than by index, so 0.50001 and 0.50003 both become 5000 and
    // add to one sum.
    std::map<std::tuple<long, long, long>, Vector3> sums;
    for (const auto& sub : mesh.submeshes) {
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            Vector3 a = mesh.positions[sub[t]], b = mesh.positions[sub[t + 1]], c = mesh.positions[sub[t + 2]];
            // Left unnormalised on purpose: its length is twice the triangle's area, so large
            // faces pull the shared normal more than small ones.
            Vector3 f = Vector3::Cross(b - a, c - a);
            for (Vector3 p : {a, b, c}) sums[key(p)] += f;
        }
    }
    const std::vector<Vector3> old = mesh.normals;
    mesh.normals.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        auto it = sums.find(key(mesh.positions[i]));
        Vector3 n = it != sums.end() ? it->second.normalized() : Vector3::zero();
        // A vertex used by no triangle, or whose faces cancel out, keeps its earlier normal if it
        // had one and otherwise points up, so no zero normal is stored.
        if (n.sqrMagnitude() == 0) n = i < old.size() && old[i].sqrMagnitude() > 0 ? old[i] : Vector3::up();
        mesh.normals[i] = n;
    }
}

void FlatShade(MeshData& mesh) {
    // Built apart because the indices still refer to the input's vertices. A quad of 4 vertices
    // and 6 indices comes out with 6 vertices; vertices no triangle uses disappear.
    MeshData out;
    const bool hasColors = !mesh.colors.empty(), hasUvs = !mesh.uvs.empty(), hasBones = !mesh.boneWeights.empty();
    out.submeshes.resize(mesh.submeshes.size());
    for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
        const auto& sub = mesh.submeshes[s];
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            Vector3 a = mesh.positions[sub[t]], b = mesh.positions[sub[t + 1]], c = mesh.positions[sub[t + 2]];
            Vector3 n = Vector3::Cross(b - a, c - a).normalized();
            if (n.sqrMagnitude() == 0) continue;  // a sliver has no face to show
            for (int k = 0; k < 3; ++k) {
                uint32_t src = sub[t + k];
                out.submeshes[s].push_back(static_cast<uint32_t>(out.positions.size()));
                out.positions.push_back(mesh.positions[src]);
                out.normals.push_back(n);
                if (hasColors) out.colors.push_back(mesh.colors[src]);
                if (hasUvs) out.uvs.push_back(mesh.uvs[src]);
                if (hasBones) {
                    out.boneIndices.push_back(mesh.boneIndices[src]);
                    out.boneWeights.push_back(mesh.boneWeights[src]);
                }
            }
        }
    }
    mesh = std::move(out);
}

MeshData DoubleSided(const MeshData& mesh, float thickness) {
    MeshData out = mesh;
    if (out.normals.size() != out.positions.size()) RecomputeNormals(out);
    // Fixed before the arrays grow: the copy of vertex i lands at base + i, which the index
    // offsets below depend on.
    const size_t base = out.positions.size();
    for (size_t i = 0; i < base; ++i) {
        out.positions.push_back(out.positions[i] - out.normals[i] * thickness);
        out.normals.push_back(-out.normals[i]);
        if (!out.colors.empty()) out.colors.push_back(out.colors[i]);
        if (!out.uvs.empty()) out.uvs.push_back(out.uvs[i]);
        if (!out.boneWeights.empty()) {
            out.boneIndices.push_back(out.boneIndices[i]);
            out.boneWeights.push_back(out.boneWeights[i]);
        }
    }
    for (auto& sub : out.submeshes) {
        // The original length, so the triangles appended here are not copied again. With base 4,
        // triangle (0, 1, 2) adds (4, 6, 5).
        const size_t n = sub.size();
        for (size_t t = 0; t + 2 < n; t += 3) {
            // Reversed corners: the back copy faces the other way.
            sub.push_back(sub[t] + base);
            sub.push_back(sub[t + 2] + base);
            sub.push_back(sub[t + 1] + base);
        }
    }
    return out;
}

size_t TriangleCount(const MeshData& mesh) {
    size_t n = 0;
    for (const auto& sub : mesh.submeshes) n += sub.size() / 3;
    return n;
}

}  // namespace engine
