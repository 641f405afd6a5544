// Static batching: scenery that never moves (track pieces, rails, rocks)
// merged once into a few large meshes, so a level of hundreds of pieces
// costs a handful of draw calls and llvmpipe walks one vertex list instead
// of hundreds of instances. The merged mesh is stored as tiles with their
// own bounds, so culling still leaves out what is out of view, per tile.
#pragma once

#include <vector>

#include "platform/render/scene_renderer.h"

namespace engine {

class GameObject;

namespace StaticBatching {

// Merges the enabled, active MeshRenderers at and below `root` (not the
// skinned ones, nor those with levels of detail or a shadow mesh of their
// own) into one child of `root` named "Static Batch" per shadow setting,
// with a submesh per material. The merged pieces' renderers are disabled;
// their objects, colliders and scripts stay. Moving a piece afterwards no
// longer moves what is drawn; moving `root` moves the whole batch.
// Returns the renderers made (none when there was nothing to merge).
std::vector<MeshRenderer*> Combine(GameObject* root);

}  // namespace StaticBatching
}  // namespace engine
