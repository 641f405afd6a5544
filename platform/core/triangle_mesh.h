// Plain triangle geometry in an object's local space: what physics meshes
// and the navigation-mesh builder read (render meshes carry more).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/vector.h"

namespace engine {

struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  // three per triangle, wound clockwise seen from the front (left-handed)
    size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
