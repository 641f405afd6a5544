// Outfit helpers. DressItem ties a mesh's visibility to its own object's
// (the mesh may sit on another object). BoneTransfer binds a clothing mesh,
// made as a separate skinned mesh, to the character's own skeleton by bone
// names, before the first frame it is drawn in.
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

    // A piece shown during a frame (a dress put on at a pick-up) starts
    // only at the next frame's beginning, after this frame has drawn it:
    // so the first enable binds it already, and Start finds it done.
    void OnEnable() override;
    void Start() override;

private:
    void Transfer();
    bool transferred_ = false;
};

}  // namespace game
