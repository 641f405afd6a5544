// Checks shared by the model tests: well-formed arrays, winding that agrees
// with the normals, closed surfaces.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/mesh_data.h"

namespace engine::testing {

// Returns the cross product of edges a→b and a→c without normalising it, so its length is twice
// the triangle's area and swapping two corners flips its sign. For corners (0, 0, 0), (0, 1, 0),
// (1, 0, 0) it gives (0, 0, −1), the side from which they run clockwise. Indices are used
// unchecked, so a mesh of doubtful origin should pass WellFormed first.
inline Vector3 FaceNormal(const MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    return Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
}

// Every array has one entry per vertex, indices are in range, normals are
// unit length, skin weights are sane.
inline ::testing::AssertionResult WellFormed(const MeshData& m, size_t boneCount = 0) {
    // The position count is the yardstick for every other array. Normals are required, while
    // colours and uvs may be left out entirely but not partly filled.
    const size_t n = m.positions.size();
    if (n == 0) return ::testing::AssertionFailure() << "no vertices";
    if (m.normals.size() != n) return ::testing::AssertionFailure() << "normals " << m.normals.size() << " != " << n;
    if (!m.colors.empty() && m.colors.size() != n) return ::testing::AssertionFailure() << "colours size";
    if (!m.uvs.empty() && m.uvs.size() != n) return ::testing::AssertionFailure() << "uvs size";
    if (m.submeshes.empty()) return ::testing::AssertionFailure() << "no submeshes";
    for (const auto& sub : m.submeshes) {
        // An empty slot passes, since 0 is a multiple of 3. Appending into a higher slot can leave
        // such gaps.
        if (sub.size() % 3) return ::testing::AssertionFailure() << "index count not a multiple of 3";
        for (uint32_t i : sub)
            if (i >= n) return ::testing::AssertionFailure() << "index " << i << " out of " << n;
    }
    for (size_t i = 0; i < n; ++i) {
        Vector3 p = m.positions[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return ::testing::AssertionFailure() << "position " << i << " not finite";
        if (std::fabs(m.normals[i].magnitude() - 1) > 1e-3f)
            return ::testing::AssertionFailure() << "normal " << i << " has length " << m.normals[i].magnitude();
    }
    // With the default boneCount of 0 the skin arrays are not looked at, so a static mesh needs
    // none.
    if (boneCount > 0) {
        if (m.boneWeights.size() != n || m.boneIndices.size() != n)
            return ::testing::AssertionFailure() << "skinned mesh lacks weights";
        for (size_t i = 0; i < n; ++i) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                if (m.boneWeights[i][k] < 0) return ::testing::AssertionFailure() << "negative weight";
                // A bone index counts only where its weight is above zero, so unused influences
                // may hold any index. The cast in the message makes a byte-sized index print as a
                // number, not a character.
                if (m.boneWeights[i][k] > 0 && m.boneIndices[i][k] >= boneCount)
                    return ::testing::AssertionFailure()
                           << "bone index " << int(m.boneIndices[i][k]) << " of " << boneCount;
                sum += m.boneWeights[i][k];
            }
            if (std::fabs(sum - 1) > 1e-4f) return ::testing::AssertionFailure() << "weights sum to " << sum;
        }
    }
    return ::testing::AssertionSuccess();
}

// Each triangle is wound clockwise seen from the side its vertex normals
// point to (the engine's front face).
inline ::testing::AssertionResult WindingFollowsNormals(const MeshData& m) {
    for (const auto& sub : m.submeshes) {
        // Writing t + 2 < size() rather than t < size() - 2 matters for an empty slot, where the
        // unsigned subtraction would wrap round to a huge number.
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            Vector3 f = FaceNormal(m, sub[t], sub[t + 1], sub[t + 2]);
            // Slivers have no dependable direction and are passed over. The limit is on the
            // squared length, so 1e-14 means a cross product shorter than 1e-7.
            if (f.sqrMagnitude() < 1e-14f) continue;
            // The sum is not averaged because only the sign of the dot product is used. A result
            // of exactly zero fails too.
            Vector3 n = m.normals[sub[t]] + m.normals[sub[t + 1]] + m.normals[sub[t + 2]];
            if (Vector3::Dot(f, n) <= 0)
                return ::testing::AssertionFailure()
                       << "triangle " << t / 3 << " at (" << m.positions[sub[t]].x << ", " << m.positions[sub[t]].y
                       << ", " << m.positions[sub[t]].z << ") faces against its normals";
        }
    }
    return ::testing::AssertionSuccess();
}

// Welded by position, every edge is used once in each direction: no holes,
// and neighbouring triangles agree on which side is out.
inline ::testing::AssertionResult ClosedAndConsistent(const MeshData& m) {
    // Rounds to a grid of 1e-4, so 0.25 becomes 2500 and 0.25001 does as well. Vertices doubled at
    // a hard edge for their separate normals thus count as one point.
    auto key = [&](uint32_t i) {
        Vector3 p = m.positions[i];
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Key = std::tuple<long, long, long>;
    // Counts directed edges over all submeshes together, so a surface divided between slots can
    // still be closed.
    std::map<std::pair<Key, Key>, int> edges;
    for (const auto& sub : m.submeshes) {
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                Key a = key(sub[t + e]), b = key(sub[t + (e + 1) % 3]);
                // An edge whose ends round to the same point has no direction and would be its own
                // reverse, so it is left out.
                if (a != b) edges[{a, b}]++;
            }
        }
    }
    // The two directions must balance: an edge at a hole has 1 one way and 0 the other, and a
    // flipped neighbour gives 2 and 0. Every edge present is looked up from its own side, so a
    // missing reverse is always noticed.
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        int reverse = back == edges.end() ? 0 : back->second;
        if (count != reverse)
            return ::testing::AssertionFailure()
                   << "edge used " << count << " times one way, " << reverse << " the other";
    }
    return ::testing::AssertionSuccess();
}

struct Bounds {
    // Starts inside out so that the first point added replaces both corners. With no points it
    // stays that way, and size() is negative on each axis.
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    void Add(Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    Vector3 size() const { return max - min; }
    Vector3 centre() const { return (min + max) * 0.5f; }
};

// Takes in every position, including those no triangle refers to.
inline Bounds BoundsOf(const MeshData& m) {
    Bounds b;
    for (Vector3 p : m.positions) b.Add(p);
    return b;
}

}  // namespace engine::testing
