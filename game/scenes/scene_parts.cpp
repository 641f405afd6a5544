/*
 * Spawns the bride with her garments and offers small helpers for finding and creating objects in
 * the current world. SpawnBride puts up the body first, then each garment as a child with a
 * BoneTransfer that names her skeleton's root. The lookups go by object name, so bone and part
 * names in the models matter.
 */
#include "game/scenes/scene_parts.h"

#include "game/art/models/bride.h"
#include "game/common/run_state.h"
#include "game/pickups/dress_item.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/spawn_model.h"
#include "platform/scene/world.h"

namespace game::scene_parts {

const engine::ModelData& BrideModel() {
    // Built on the first call and shared from then on, so callers get a reference to one model
    // that lasts for the whole program.
    static const engine::ModelData model = engine::BuildBride();
    return model;
}

const std::vector<engine::BrideGarment>& BrideClothes() {
    static const std::vector<engine::BrideGarment> clothes = engine::BuildBrideClothes();
    return clothes;
}

engine::GameObject* SpawnBride(engine::Transform* parent) { return SpawnBride(BrideModel(), parent); }

engine::GameObject* SpawnBride(const engine::ModelData& model, engine::Transform* parent) {
    engine::World& world = engine::World::Current();
    world.BeginBuild();  // every piece binds once the whole of her stands
    engine::GameObject* bride = engine::SpawnModel(model, parent);
    // Her skeleton's root is her first child: searched first, so her own
    // bones are found before the pieces' skeletons of the same names.
    engine::GameObject* root = model.skeleton.bones.empty() ? nullptr : FindBelow(bride, model.skeleton.bones[0].name);
    for (const engine::BrideGarment& garment : BrideClothes()) {
        engine::GameObject* piece = engine::SpawnModel(garment.model, bride->transform());
        // Garments that are not worn are spawned too, only inactive, so a later change of clothes
        // can switch them on. The `true` in the search below lets it reach a mesh on such an
        // inactive piece.
        piece->SetActive(garment.worn);
        auto* mesh = piece->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        // A piece without a skinned mesh, or a bride without bones, is left as spawned; the loop
        // goes on, so EndBuild is still reached.
        if (!mesh || !root) continue;
        mesh->rootBone = root->transform();
        auto* transfer = mesh->gameObject()->AddComponent<BoneTransfer>();
        transfer->sourceMesh = mesh;  // as spawned: its bones are the piece's own skeleton, named as hers
        transfer->rootbone = root->transform();
    }
    world.EndBuild();
    return bride;
}

// Searches depth first and never tests `root` itself. A child's whole subtree comes before its
// next sibling, so a deep match under the first child wins over a direct second child of the same
// name.
engine::GameObject* FindBelow(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* child : root->transform()->children()) {
        if (child->gameObject()->name == name) return child->gameObject();
        if (engine::GameObject* found = FindBelow(child->gameObject(), name)) return found;
    }
    return nullptr;
}

engine::GameObject* FindPart(engine::GameObject* root, const std::string& name) {
    if (engine::GameObject* found = FindBelow(root, name)) return found;
    // A missing part is logged and the result is null, so callers still have to check it.
    SayOnce("part " + name + " missing below " + (root ? root->name : std::string("nothing")));
    return nullptr;
}

// `at` is relative to the parent; with a null parent the object is created without one.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent, engine::Vector3 at) {
    engine::GameObject* o = engine::World::Current().CreateObject(name, parent ? parent->transform() : nullptr);
    o->transform()->localPosition = at;
    return o;
}

}  // namespace game::scene_parts
