/*
 * Merges the plain mesh renderers under a root into a few meshes, one for each pair of shadow
 * flags in use, with a submesh per material. Vertices are baked into the root's space, so the
 * result follows the root, but later moves of the single pieces no longer show. The source objects
 * stay in the world with their renderers switched off.
 */
#include "platform/render/static_batch.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/render/matrix4.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine::StaticBatching {

namespace {

// One merged mesh in the making: a submesh per material.
struct Batch {
    // All submeshes index into the same vertex arrays, which grow in step.
    MeshData data;
    std::vector<std::shared_ptr<Material>> materials;
    std::map<Material*, int> slotOf;

    // Materials are told apart by pointer, and null gets a slot of its own. The returned reference
    // lasts only until another slot is added, since that may move the submesh list.
    std::vector<uint32_t>& Slot(const std::shared_ptr<Material>& m) {
        auto [it, added] = slotOf.try_emplace(m.get(), static_cast<int>(materials.size()));
        if (added) {
            materials.push_back(m);
            data.submeshes.emplace_back();
        }
        return data.submeshes[static_cast<size_t>(it->second)];
    }
};

// Appends submesh `sub` of `src`, posed by `pose`, to `out`'s `indices`.
// Normals go through the inverse transpose so stretched pieces stay lit
// right; a mesh without normals gets its faces' own, as it would alone.
void AppendPosed(const MeshData& src, int sub, const Matrix4& pose, MeshData& out, std::vector<uint32_t>& indices) {
    const Matrix4 inv = pose.inverse();
    // Reads the inverse by columns, which is its transpose: under a scale of 2 along x, (1, 1, 0)
    // becomes (0.5, 1, 0) before normalizing.
    auto normalOut = [&](Vector3 n) {
        return Vector3(inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                       inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                       inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z)
            .normalized();
    };
    // A mirrored pose turns the winding over; put it back.
    const Vector3 ax(pose.at(0, 0), pose.at(1, 0), pose.at(2, 0)), ay(pose.at(0, 1), pose.at(1, 1), pose.at(2, 1)),
        az(pose.at(0, 2), pose.at(1, 2), pose.at(2, 2));
    // Negative when the axes form a left-handed set: a scale of (-1, 1, 1) gives -1.
    const bool mirrored = Vector3::Dot(Vector3::Cross(ax, ay), az) < 0;
    const size_t n = src.positions.size();
    const bool smooth = src.normals.size() == n;
    const auto& list = src.submeshes[static_cast<size_t>(sub)];
    auto push = [&](size_t i, Vector3 normal) {
        out.positions.push_back(pose.MultiplyPoint3x4(src.positions[i]));
        out.normals.push_back(normal);
        out.colors.push_back(i < src.colors.size() ? src.colors[i] : Color::white());
        out.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vector2::zero());
        return static_cast<uint32_t>(out.positions.size() - 1);
    };
    // Lives for one call, so a vertex used by two submeshes is copied once for each.
    std::map<uint32_t, uint32_t> shared;  // source vertex → merged one, for smooth meshes
    for (size_t t = 0; t + 2 < list.size(); t += 3) {
        uint32_t tri[3] = {list[t], list[t + 1], list[t + 2]};
        if (tri[0] >= n || tri[1] >= n || tri[2] >= n) continue;
        if (mirrored) std::swap(tri[1], tri[2]);
        if (smooth) {
            for (uint32_t i : tri) {
                auto [it, added] = shared.try_emplace(i, 0);
                if (added) it->second = push(i, normalOut(src.normals[i]));
                indices.push_back(it->second);
            }
            continue;
        }
        // Taken after the swap above, so the face normal agrees with the corrected winding. Each
        // corner gets a fresh vertex, because neighbouring faces need different normals.
        const Vector3 a = pose.MultiplyPoint3x4(src.positions[tri[0]]),
                      b = pose.MultiplyPoint3x4(src.positions[tri[1]]),
                      c = pose.MultiplyPoint3x4(src.positions[tri[2]]);
        const Vector3 face = Vector3::Cross(b - a, c - a).normalized();
        for (uint32_t i : tri) indices.push_back(push(i, face));
    }
}

}  // namespace

std::vector<MeshRenderer*> Combine(GameObject* root) {
    std::vector<MeshRenderer*> made;
    if (!root || !root->world()) return made;
    const Matrix4 toRoot = LocalToWorld(root->transform()).inverse();
    // Keyed by (casts shadows, receives shadows): those are per renderer.
    std::map<std::pair<bool, bool>, Batch> batches;
    std::vector<MeshRenderer*> merged;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        // A batch has one mesh for every distance and for its shadow, so pieces with detail levels
        // or a shadow mesh of their own are left to draw themselves.
        if (!r->enabled() || !r->mesh || r->mesh->skinned() || !r->lods.empty() || r->shadowMesh) continue;
        const MeshData& src = r->mesh->data();
        if (src.positions.empty()) continue;
        const Matrix4 pose = toRoot * LocalToWorld(r->transform());
        Batch& batch = batches[{r->castShadows, r->receiveShadows}];
        const auto& mats = r->sharedMaterials();
        for (int sub = 0; sub < r->mesh->submeshCount(); ++sub) {
            // The last material repeats, as in MaterialForSlot: with two materials, submesh 3 uses
            // the second.
            std::shared_ptr<Material> m = mats.empty() ? nullptr : mats[std::min<size_t>(sub, mats.size() - 1)];
            AppendPosed(src, sub, pose, batch.data, batch.Slot(m));
        }
        merged.push_back(r);
    }
    // Batch objects are created only after the search above, so this call cannot pick up its own
    // results.
    for (auto& [flags, batch] : batches) {
        GameObject* o = root->world()->CreateObject("Static Batch", root->transform());
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Create(std::move(batch.data), 0);
        r->SetSharedMaterials(std::move(batch.materials));
        r->castShadows = flags.first;
        r->receiveShadows = flags.second;
        made.push_back(r);
    }
    // Left on, the pieces would be drawn twice, once alone and once in the batch.
    for (MeshRenderer* r : merged) r->SetEnabled(false);
    return made;
}

}  // namespace engine::StaticBatching
