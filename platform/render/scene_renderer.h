// What draws an object: a mesh with a material per submesh (MeshRenderer)
// or a mesh deformed by a bone list (SkinnedMeshRenderer).
//
// Materials come in two views, as engines have them: `sharedMaterials()`
// are the material objects themselves (change one, every holder changes);
// `materials()` gives this renderer its own copies the first time it is
// asked, so edits through it touch this renderer only.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/matrix4.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace engine {

class Transform;

// A coarser stand-in for a renderer's mesh, drawn once the object looks
// small: while its bounding sphere spans less than `screenHeight` of the
// view's height (0.05 = a twentieth of the screen). Same submesh slots as
// the mesh; a skinned one needs the same bone indices.
struct MeshLod {
    std::shared_ptr<Mesh> mesh;
    float screenHeight = 0;
};

class SceneRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // Coarser meshes for when the object is small on screen, in any order;
    // the smallest threshold the object is under wins. Culling keeps using
    // `mesh`'s bounds.
    std::vector<MeshLod> lods;
    // Drawn into the shadow map instead of the mesh when set: a shadow is
    // soft and seen from afar, so it rarely needs every triangle.
    std::shared_ptr<Mesh> shadowMesh;
    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh a camera draws when the object's bounding sphere spans
    // `screenHeight` of its view.
    Mesh* MeshForScreenHeight(float screenHeight) const;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);  // slot 0

    // Per-renderer copies, made once on first use.
    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();
    // Assigning takes the given materials as they are (no copies).
    void SetMaterials(std::vector<std::shared_ptr<Material>> list) { SetSharedMaterials(std::move(list)); }
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

    // The material drawn for a submesh: the last one repeats for slots
    // beyond the list, a missing one draws plain white.
    Material* MaterialForSlot(int slot) const;

    ~SceneRenderer() override;  // a world torn down whole sends no OnDisable
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::weak_ptr<Material>> owned_;  // the copies made by materials()
    bool listed_ = false;
};

class MeshRenderer : public SceneRenderer {};

class SkinnedMeshRenderer : public SceneRenderer {
public:
    static constexpr int kMaxBones = 48;  // what every GL 3.3 / GLES 3.0 vertex stage can hold

    // bones[i] drives the vertices whose bone index is i.
    std::vector<Transform*> bones;
    Transform* rootBone = nullptr;
    // Per bone: mesh space (this object's space) → bone space at bind time.
    std::vector<Matrix4> bindPoses;

    // Takes the bones' current poses as the rest pose the mesh was made in.
    void CaptureBindPose();
    // The skinning matrices for this frame: mesh space → world.
    void BoneMatrices(std::vector<Matrix4>& out) const;
};

}  // namespace engine
