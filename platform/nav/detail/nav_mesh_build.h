// The Recast pipeline: world-space triangles in, a Detour navigation mesh
// out. Private to the navigation module.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/triangle_mesh.h"
#include "platform/core/vector.h"
#include "platform/nav/nav_mesh_settings.h"

class dtNavMesh;

namespace engine {
class Transform;
}

namespace engine::detail {

// Every source's triangles gathered into world space.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> walkableTriangles;
    std::vector<int> obstacleTriangles;

    void Add(const TriangleMesh& mesh, const Transform& where, bool walkable);
    bool empty() const { return walkableTriangles.empty(); }
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct BuiltNavMesh {
    NavMeshPtr mesh;  // null when nothing walkable came out
    Vector3 boundsMin, boundsMax;
    int polygonCount = 0;
};

BuiltNavMesh BuildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

}  // namespace engine::detail
