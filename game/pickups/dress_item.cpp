/*
 * Two independent behaviours for clothing pieces. One passes its enable and disable on to a
 * renderer; the other gathers the skeleton below rootbone, looks up the authored bone names in it
 * and hands the matches to its own mesh. The binding runs once, at whichever of OnEnable or Start
 * comes first.
 */
#include "game/pickups/dress_item.h"

#include <functional>

#include "platform/render/scene_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

void DressItem::OnEnable() { ActivateDress(); }
void DressItem::ActivateDress() {
    if (meshRend) meshRend->SetEnabled(true);
}
void DressItem::OnDisable() {
    if (meshRend) meshRend->SetEnabled(false);
}

void BoneTransfer::OnEnable() { Transfer(); }
void BoneTransfer::Start() { Transfer(); }

void BoneTransfer::Transfer() {
    // A second pass would append the whole skeleton to bones again.
    if (transferred_) return;
    transferred_ = true;
    thisMesh = GetComponent<engine::SkinnedMeshRenderer>();
    if (rootbone) {
        // The root twice, as the hierarchy walk lists it after the first append.
        bones.push_back(rootbone);
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            bones.push_back(t);
            for (engine::Transform* child : t->children()) walk(child);
        };
        walk(rootbone);
    }
    // Skinning refers to bones by position, so the new list keeps the authored length and order,
    // holes included: if the source lists Hips, Spine, slot 1 can only receive the character's
    // Spine.
    buildUpBones.assign(sourceMesh ? sourceMesh->bones.size() : 0, nullptr);
    for (size_t i = 0; i < buildUpBones.size(); ++i) {
        engine::Transform* named = sourceMesh->bones[i];
        if (!named) continue;
        // The last namesake wins; a bone without one stays empty.
        for (engine::Transform* candidate : bones)
            if (candidate && candidate->gameObject()->name == named->gameObject()->name) buildUpBones[i] = candidate;
    }
    if (thisMesh) thisMesh->bones = buildUpBones;
}

}  // namespace game
