// Static triangle geometry (track pieces) in the object's local space. The
// mesh is read when physics first places the collider and after SetMesh.
#pragma once

#include <utility>

#include "platform/core/triangle_mesh.h"
#include "platform/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Shape::Mesh) {}
    explicit MeshCollider(TriangleMesh mesh) : Collider(Shape::Mesh), mesh_(std::move(mesh)) {}

    const TriangleMesh& mesh() const { return mesh_; }
    void SetMesh(TriangleMesh mesh) {
        mesh_ = std::move(mesh);
        ++meshVersion_;
    }
    unsigned meshVersion() const { return meshVersion_; }

private:
    TriangleMesh mesh_;
    unsigned meshVersion_ = 0;
};

}  // namespace engine
