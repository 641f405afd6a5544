// Small pieces that the scene builders share: the bride's model, built once,
// and object-tree helpers.
#pragma once

#include <string>
#include <vector>

#include "game/art/models/bride.h"
#include "platform/core/vector.h"
#include "platform/render/mesh_data.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::scene_parts {

// The bride model every runner is spawned from, and her clothes, each
// piece a model of its own; built on first use.
const engine::ModelData& BrideModel();
const std::vector<engine::BrideGarment>& BrideClothes();
// A bride as the scenes have her: `model` (BrideModel() unless another skin
// tone is wanted) spawned under `parent`, and under her every piece of her
// clothes spawned as its own skinned mesh, bound to her skeleton by bone
// names (a BoneTransfer on the mesh) when it is first shown. The pieces she
// does not wear at first are hidden.
engine::GameObject* SpawnBride(engine::Transform* parent = nullptr);
engine::GameObject* SpawnBride(const engine::ModelData& model, engine::Transform* parent);
// Depth first under `root`, hidden objects included; null when absent.
engine::GameObject* FindBelow(engine::GameObject* root, const std::string& name);
// The same for a part a model must have: a missing one is said once per run
// in the debug log ("part NAME missing below ROOT") and null is returned.
engine::GameObject* FindPart(engine::GameObject* root, const std::string& name);
// A new object under `parent` (the top level when null) at a local position.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 at = engine::Vector3::zero());

}  // namespace game::scene_parts
