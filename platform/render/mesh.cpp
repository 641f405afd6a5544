/*
 * Measures a mesh's bounds when it is made and turns its CPU data into GL buffers when it is first
 * drawn. Upload expands the MeshData channels into interleaved vertices, gathers all submeshes
 * into one index list, lets Tile regroup the large ones, then fills the buffers. The result stays
 * in gpu_, tagged with its context id, until Release or an Upload for another context replaces it.
 * The CPU data is kept, so the copy can be rebuilt at any time.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/detail/gl.h"
#include "platform/render/detail/gpu_layout.h"

namespace engine {

Mesh::Mesh(MeshData data, size_t tileAbove) : data_(std::move(data)), tileAbove_(tileAbove) {
    if (data_.positions.empty()) return;
    Vector3 lo = data_.positions[0], hi = lo;
    for (auto& p : data_.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    center_ = (lo + hi) * 0.5f;
    extents_ = (hi - lo) * 0.5f;
    // Measured to the farthest vertex rather than the box corner, which can give a tighter sphere:
    // for (0,1), (4,1), (2,0) and (2,2) the centre is (2,1) and the radius 2, where the half
    // diagonal is 2.24.
    for (auto& p : data_.positions) radius_ = std::max(radius_, Vector3::Distance(p, center_));
}

Mesh::~Mesh() { Release(); }

void Mesh::Release() {
    // GL names mean something only in the context that made them. If another is active, deleting
    // them could hit unrelated objects, so the handles are just forgotten.
    if (gpu_.vao && gpu_.context == gl::ActiveContext()) {
        glDeleteVertexArrays(1, &gpu_.vao);
        glDeleteBuffers(1, &gpu_.vbo);
        glDeleteBuffers(1, &gpu_.ibo);
    }
    gpu_ = Gpu{};
}

namespace {

// Adding 0.5 rounds to nearest instead of cutting down: 0.5 becomes 128. Clamping first keeps
// values above 1 from wrapping.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Reorders the triangles of indices[first, end) into tiles on the grid of
// the submesh's two longest axes, and returns the tiles with their bounds.
std::vector<Mesh::Chunk> Tile(std::vector<uint32_t>& indices, size_t first, const std::vector<GpuVertex>& verts,
                              size_t tileAbove) {
    const size_t end = indices.size(), triangles = (end - first) / 3;
    std::vector<Mesh::Chunk> out;
    // An empty result means the submesh is not tiled and its index order is untouched. The zero
    // test stands apart because centroid(0) below needs a triangle.
    if (triangles == 0 || triangles <= tileAbove) return out;
    auto centroid = [&](size_t t) {
        const size_t k = first + t * 3;
        return (verts[indices[k]].position + verts[indices[k + 1]].position + verts[indices[k + 2]].position) / 3.0f;
    };
    Vector3 lo = centroid(0), hi = lo;
    for (size_t t = 1; t < triangles; ++t) {
        Vector3 c = centroid(t);
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    const float ext[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    int axis[3] = {0, 1, 2};
    std::sort(axis, axis + 3, [&](int a, int b) { return ext[a] > ext[b]; });
    const int a = axis[0], b = axis[1];
    const float tiles = static_cast<float>(triangles) / Mesh::kChunkTriangles;
    // Splits the tile count so that cells come out roughly square. With 5120 triangles there are
    // 40 tiles; at a 4 to 1 extent na = round(√160) = 13 and nb = round(40 / 13) = 3. If the
    // second axis has no extent, ratio = tiles puts every cut along the first.
    const float ratio = ext[b] > 0 ? ext[a] / ext[b] : tiles;
    const int na = std::clamp(static_cast<int>(std::round(std::sqrt(tiles * ratio))), 1, 64);
    const int nb = std::clamp(static_cast<int>(std::round(tiles / na)), 1, 64);
    auto coord = [](const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    auto cell = [&](float v, float l, float e, int n) {
        // The centroid at the far edge would land in cell n, one past the last, so it is clamped
        // back. An axis without extent uses cell 0.
        return e > 0 ? std::clamp(static_cast<int>((v - l) / e * n), 0, n - 1) : 0;
    };
    std::vector<std::vector<uint32_t>> buckets(static_cast<size_t>(na * nb));
    for (size_t t = 0; t < triangles; ++t) {
        Vector3 c = centroid(t);
        int i = cell(coord(c, a), coord(lo, a), ext[a], na), j = cell(coord(c, b), coord(lo, b), ext[b], nb);
        // Each triangle goes whole into exactly one bucket, so the buckets together fill the range
        // [first, end) again when copied back.
        auto& bucket = buckets[static_cast<size_t>(i * nb + j)];
        bucket.insert(bucket.end(), indices.begin() + static_cast<ptrdiff_t>(first + t * 3),
                      indices.begin() + static_cast<ptrdiff_t>(first + t * 3 + 3));
    }
    size_t at = first;
    for (const auto& bucket : buckets) {
        if (bucket.empty()) continue;
        // Bounds come from the corners, not the centroids, since triangles can reach beyond their
        // grid cell and would otherwise be culled while still visible.
        Vector3 blo = verts[bucket[0]].position, bhi = blo;
        for (uint32_t i : bucket) {
            const Vector3& p = verts[i].position;
            blo = {std::min(blo.x, p.x), std::min(blo.y, p.y), std::min(blo.z, p.z)};
            bhi = {std::max(bhi.x, p.x), std::max(bhi.y, p.y), std::max(bhi.z, p.z)};
        }
        // The start is counted from the beginning of the whole index list, not from this submesh.
        Mesh::Chunk chunk{static_cast<uint32_t>(at), static_cast<uint32_t>(bucket.size()), (blo + bhi) * 0.5f, 0};
        for (uint32_t i : bucket)
            chunk.radius = std::max(chunk.radius, Vector3::Distance(verts[i].position, chunk.center));
        std::copy(bucket.begin(), bucket.end(), indices.begin() + static_cast<ptrdiff_t>(at));
        at += bucket.size();
        out.push_back(chunk);
    }
    return out;
}

}  // namespace

const Mesh::Gpu& Mesh::Upload(uint64_t contextId, uint32_t instanceBuffer) {
    // A copy for this context is returned as it is, without looking at instanceBuffer, so callers
    // must keep using the same instance buffer within a context. Changes to the mesh's data would
    // not be noticed either.
    if (gpu_.vao && gpu_.context == contextId) return gpu_;
    gpu_ = Gpu{};  // a copy in a context that is gone cannot be deleted
    gpu_.context = contextId;

    const MeshData& d = data_;
    const size_t n = d.positions.size();
    std::vector<GpuVertex> verts;
    std::vector<uint32_t> indices;
    // Builds vertex i from whichever channels reach that far and uses defaults for the rest, so
    // short or missing channels are not read past their end.
    auto vertexAt = [&](size_t i) {
        GpuVertex v{};
        v.position = d.positions[i];
        v.normal = i < d.normals.size() ? d.normals[i] : Vector3::up();
        Color c = i < d.colors.size() ? d.colors[i] : Color::white();
        v.color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        v.uv = i < d.uvs.size() ? d.uvs[i] : Vector2::zero();
        if (i < d.boneIndices.size()) v.bones = d.boneIndices[i];
        if (i < d.boneWeights.size()) {
            auto w = d.boneWeights[i];
            float sum = w[0] + w[1] + w[2] + w[3];
            // Weights are scaled to sum to 1: {2, 1, 1, 0} becomes {0.5, 0.25, 0.25, 0}. A vertex
            // without any weight follows its first bone instead of dividing by zero.
            if (sum <= 0) w = {1, 0, 0, 0}, sum = 1;
            for (int k = 0; k < 4; ++k) v.weights[k] = w[k] / sum;
        } else {
            v.weights = {1, 0, 0, 0};
        }
        return v;
    };
    // A normal list of the wrong length counts as none. Flat shading cannot share vertices, since
    // each corner needs its face's normal: a cube of 8 points and 12 triangles uploads 36
    // vertices.
    const bool flat = d.normals.size() != n;
    if (!flat) {
        verts.reserve(n);
        for (size_t i = 0; i < n; ++i) verts.push_back(vertexAt(i));
    }
    for (const auto& sub : d.submeshes) {
        // Pushed even for an empty submesh, so first, count and chunks keep the same indexing as
        // the submeshes.
        gpu_.first.push_back(static_cast<uint32_t>(indices.size()));
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            uint32_t a = sub[t], b = sub[t + 1], c = sub[t + 2];
            // Drops the whole triangle, so the GPU never fetches a vertex outside the buffer.
            if (a >= n || b >= n || c >= n) continue;
            if (!flat) {
                indices.insert(indices.end(), {a, b, c});
                continue;
            }
            // No normals given: each triangle gets its own face normal, the
            // faceted low-poly look.
            Vector3 fn = Vector3::Cross(d.positions[b] - d.positions[a], d.positions[c] - d.positions[a]).normalized();
            for (uint32_t i : {a, b, c}) {
                GpuVertex v = vertexAt(i);
                v.normal = fn;
                indices.push_back(static_cast<uint32_t>(verts.size()));
                verts.push_back(v);
            }
        }
        gpu_.count.push_back(static_cast<uint32_t>(indices.size()) - gpu_.first.back());
        // Has to run before the index buffer is filled below, because it reorders the indices in
        // place.
        gpu_.chunks.push_back(Tile(indices, gpu_.first.back(), verts, tileAbove_));
    }

    glGenVertexArrays(1, &gpu_.vao);
    // The vertex array records the index buffer binding and the attribute layout, so it stays
    // bound until both are set; unbinding it last keeps later GL calls from altering it.
    glBindVertexArray(gpu_.vao);
    glGenBuffers(1, &gpu_.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu_.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    BindMeshAttributes();
    BindInstanceAttributes(instanceBuffer);
    glBindVertexArray(0);
    return gpu_;
}

}  // namespace engine
