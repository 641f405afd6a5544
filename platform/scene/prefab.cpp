/*
 * Runs a template's builder inside a build scope of the current world and returns the root it
 * gives, null included. An empty template returns before the scope opens, so no BeginBuild is left
 * without its EndBuild.
 */
#include "platform/scene/prefab.h"

#include "platform/scene/world.h"

namespace engine {

GameObject* Prefab::Instantiate(Transform* parent) const {
    if (!build_) return nullptr;
    World& world = World::Current();
    world.BeginBuild();
    GameObject* root = build_(parent);
    world.EndBuild();
    return root;
}

GameObject* Prefab::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    if (!build_) return nullptr;
    World& world = World::Current();
    world.BeginBuild();
    GameObject* root = build_(parent);
    if (root) root->transform()->SetPositionAndRotation(position, rotation);
    world.EndBuild();  // creation calls see the final pose
    return root;
}

}  // namespace engine
