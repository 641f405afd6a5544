// Turns procedural art into objects: a root named as the model, one object
// per bone (named as the bone, parented as the skeleton says, at its rest
// pose), and one object per part — rigid parts under their bone with a
// MeshRenderer, skinned parts under the root with a SkinnedMeshRenderer
// bound to the bones. Hidden parts start inactive.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh_data.h"

namespace engine {

class GameObject;
class Transform;

struct SpawnOptions {
    // Per part (by index), materials to use instead of fresh ones made
    // from the part's slot colours; lets copies of a model share materials.
    std::vector<std::vector<std::shared_ptr<Material>>> materials;
};

GameObject* SpawnModel(const ModelData& model, Transform* parent = nullptr, const SpawnOptions& options = {});

// Fresh materials from a part's slot colours (white for missing slots).
std::vector<std::shared_ptr<Material>> MaterialsFor(const ModelPart& part);

}  // namespace engine
