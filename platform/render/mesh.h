// A mesh the renderer can draw: the geometry of a MeshData kept on the CPU
// and uploaded to the GPU the first time it is drawn (so meshes can be made
// before any GL context exists, as model builders do). Shared by pointer
// between every renderer that shows it, which is what lets identical
// objects be drawn in one instanced call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/vector.h"
#include "platform/render/mesh_data.h"

namespace engine {

class Mesh {
public:
    // `tileAbove`: triangles a submesh may have before it is stored as
    // tiles (see Gpu); 0 tiles every submesh, as merged static scenery wants.
    explicit Mesh(MeshData data, size_t tileAbove = kChunkedAbove);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    static std::shared_ptr<Mesh> Create(MeshData data, size_t tileAbove = kChunkedAbove) {
        return std::make_shared<Mesh>(std::move(data), tileAbove);
    }

    const MeshData& data() const { return data_; }
    int submeshCount() const { return static_cast<int>(data_.submeshes.size()); }
    bool skinned() const { return !data_.boneWeights.empty(); }
    // Bounding sphere in the mesh's own space.
    Vector3 boundsCenter() const { return center_; }
    float boundsRadius() const { return radius_; }
    // Half the size of the box around it, on each axis, centred on boundsCenter.
    Vector3 boundsExtents() const { return extents_; }

    // Renderer side: ensures the GPU copy exists in the current context.
    // A large submesh (a sea, a terrain) is stored as tiles, each with its
    // own bounds, so the parts out of view can be left out of the draw.
    struct Chunk {
        uint32_t first, count;  // in indices
        Vector3 center;         // bounding sphere, mesh space
        float radius;
    };
    struct Gpu {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        std::vector<uint32_t> first, count;      // per submesh, in indices
        std::vector<std::vector<Chunk>> chunks;  // per submesh; empty when it is small
        uint64_t context = 0;
    };
    static constexpr size_t kChunkTriangles = 128;  // about this many per tile
    static constexpr size_t kChunkedAbove = 4096;   // triangles in a submesh before it is tiled
    const Gpu& Upload(uint64_t contextId, uint32_t instanceBuffer);
    void Release();

private:
    MeshData data_;
    size_t tileAbove_;
    Vector3 center_, extents_;
    float radius_ = 0;
    Gpu gpu_;
};

}  // namespace engine
