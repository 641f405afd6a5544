// Small pieces that the scene builders share: the bride's model, built once,
// and object-tree helpers.
#pragma once

#include <string>

#include "platform/core/vector.h"
#include "platform/render/mesh_data.h"

namespace engine {
class GameObject;
}

namespace game::scene_parts {

// The bride model every runner is spawned from, built on first use.
const engine::ModelData& BrideModel();
// Depth first under `root`, hidden objects included; null when absent.
engine::GameObject* FindBelow(engine::GameObject* root, const std::string& name);
// The same for a part a model must have: a missing one is said once per run
// in the debug log ("part NAME missing below ROOT") and null is returned.
engine::GameObject* FindPart(engine::GameObject* root, const std::string& name);
// A new object under `parent` (the top level when null) at a local position.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 at = engine::Vector3::zero());

}  // namespace game::scene_parts
