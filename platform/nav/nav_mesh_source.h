// Geometry that the navigation mesh is built from: a triangle mesh in its
// object's local space, either walkable ground or an obstacle that cuts
// the walkable area where it stands. Read when the mesh is built; moving
// or changing a source afterwards changes nothing until the next build.
#pragma once

#include <utility>

#include "platform/core/triangle_mesh.h"
#include "platform/scene/component.h"

namespace engine {

enum class NavArea {
    Walkable,     // surfaces no steeper than the slope limit become walkable
    NotWalkable,  // nothing it overlaps is walkable, coplanar ground included
};

class NavMeshSource : public Component {
public:
    NavMeshSource() = default;
    NavMeshSource(TriangleMesh m, NavArea a) : mesh(std::move(m)), area(a) {}

    TriangleMesh mesh;
    NavArea area = NavArea::Walkable;
};

}  // namespace engine
