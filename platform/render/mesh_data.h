// CPU-side mesh geometry as the model builders make it and the renderer
// uploads it. Vertex colours let procedural art be coloured without
// textures; a submesh per material slot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/quaternion.h"
#include "platform/core/triangle_mesh.h"
#include "platform/core/vector.h"

namespace engine {

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;                     // empty: the renderer computes flat normals
    std::vector<Color> colors;                        // empty: white
    std::vector<Vector2> uvs;                         // empty: zeros
    std::vector<std::array<uint8_t, 4>> boneIndices;  // skinned meshes only, into the bone list
    std::vector<std::array<float, 4>> boneWeights;    // sum to 1
    // One index list per material slot; triangles wound clockwise seen
    // from the front (left-handed, like the rest of the engine).
    std::vector<std::vector<uint32_t>> submeshes;

    size_t vertexCount() const { return positions.size(); }
    // Every submesh as one triangle list, for physics and navigation.
    TriangleMesh ToTriangleMesh() const;
    // Appends another mesh (moved by `offset`, turned by `rotation`,
    // scaled by `scale`) into submesh `slot`.
    void Append(const MeshData& other, Vector3 offset = Vector3::zero(), Quaternion rotation = Quaternion::identity(),
                Vector3 scale = Vector3::one(), int slot = 0);
};

// A rig: bones with names, parents and rest poses. Standard bride and
// character bone names (the animation module drives them by name):
// "Hips" (root), "Spine", "Chest", "Neck", "Head",
// "Shoulder.L", "UpperArm.L", "LowerArm.L", "Hand.L" (and ".R"),
// "UpperLeg.L", "LowerLeg.L", "Foot.L" (and ".R").
struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = -1;  // index of the parent bone, −1 for the root
        Vector3 localPosition;
        Quaternion localRotation = Quaternion::identity();
    };
    std::vector<Bone> bones;
    int Find(const std::string& name) const;
};

// A whole model: optional skeleton and named parts. A part is either
// skinned to the skeleton (bone = −1, with bone weights in its mesh) or
// rigidly attached to one bone (bone ≥ 0), or free when there is no skeleton.
// Each part has a material slot colour list (one per submesh).
struct ModelPart {
    std::string name;
    MeshData mesh;
    std::vector<Color> slotColors;  // base colour per submesh
    int bone = -1;
    Vector3 localPosition;  // relative to the bone or the model
    Quaternion localRotation = Quaternion::identity();
    bool visible = true;      // hidden parts are outfit pieces switched on later
    bool castShadows = true;  // false for surfaces nothing lies under (the water)
};

struct ModelData {
    std::string name;
    SkeletonData skeleton;
    std::vector<ModelPart> parts;
};

}  // namespace engine
