// Outfit helpers. DressItem ties a mesh's visibility to its own object's
// (the mesh may sit on another object). BoneTransfer binds a clothing mesh,
// made as a separate skinned mesh, to the character's own skeleton by bone
// names, before the first frame.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"

namespace engine {
class SceneRenderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class DressItem : public engine::Behaviour {
public:
    engine::SceneRenderer* meshRend = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void ActivateDress();
};

class BoneTransfer : public engine::Behaviour {
public:
    engine::SkinnedMeshRenderer* sourceMesh = nullptr;  // as authored: its bones give the names, in order
    engine::SkinnedMeshRenderer* thisMesh = nullptr;
    std::vector<engine::Transform*> bones;
    std::vector<engine::Transform*> buildUpBones;
    engine::Transform* rootbone = nullptr;

    void Start() override;
};

}  // namespace game
