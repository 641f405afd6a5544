#include "platform/render/spawn_model.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/core/debug.h"
#include "platform/render/coarse_mesh.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/mesh.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/world.h"

namespace engine {

std::vector<std::shared_ptr<Material>> MaterialsFor(const ModelPart& part) {
    std::vector<std::shared_ptr<Material>> out;
    size_t slots = std::max<size_t>(part.mesh.submeshes.size(), 1);
    for (size_t i = 0; i < slots; ++i)
        out.push_back(Material::Create(i < part.slotColors.size() ? part.slotColors[i] : Color::white(),
                                       part.name + "." + std::to_string(i)));
    return out;
}

namespace {

// One GPU mesh per part's geometry for as long as something holds it, so
// spawning the same model four times uploads it once and draws instanced.
std::shared_ptr<Mesh> SharedMesh(const MeshData* key, const MeshData& data) {
    static std::unordered_map<const MeshData*, std::weak_ptr<Mesh>> cache;
    auto it = cache.find(key);
    if (it != cache.end())
        if (auto m = it->second.lock())
            if (m->data().positions == data.positions && m->data().submeshes == data.submeshes &&
                m->data().colors == data.colors && m->data().normals == data.normals)
                return m;
    if (cache.size() > 256) std::erase_if(cache, [](auto& kv) { return kv.second.expired(); });
    auto m = Mesh::Create(data);
    cache[key] = m;
    return m;
}

// The shadow map's texels are about 4.4 cm wide (45 units over 1024) and
// its edges are blurred over about as much again: detail finer than two
// texels does not show in a shadow (compared side by side on a level).
// Parts with fewer triangles than kCoarseFrom cast from themselves.
constexpr float kShadowCell = 0.09f;
constexpr size_t kCoarseFrom = 128;

// The same copies serve as the detail levels of a part far from the camera:
// most of a frame's vertex work is the brides' ten thousand triangles each,
// and a bride a tenth of the screen tall shows none of that detail. Under
// kNearLodScreen of the view's height a part draws from a copy merged on
// kNearLodCell, under kFarLodScreen from the shadow's copy (a bride 10 m and
// 22 m away; the player's own bride, 6–7 m from the camera, keeps every
// triangle).
constexpr float kNearLodCell = 0.04f;
constexpr float kNearLodScreen = 0.16f, kFarLodScreen = 0.07f;

// A coarse copy merged on `cell`, once per GPU mesh and cell; null when the
// part is too simple for one to save anything.
std::shared_ptr<Mesh> CoarseMeshFor(const std::shared_ptr<Mesh>& full, float cell) {
    struct Entry {
        std::weak_ptr<Mesh> full;
        std::shared_ptr<Mesh> coarse;
    };
    static std::map<std::pair<const Mesh*, float>, Entry> cache;
    auto key = std::make_pair(full.get(), cell);
    auto it = cache.find(key);
    if (it != cache.end() && it->second.full.lock() == full) return it->second.coarse;
    if (cache.size() > 512) std::erase_if(cache, [](auto& kv) { return kv.second.full.expired(); });
    std::shared_ptr<Mesh> coarse;
    const size_t triangles = TriangleCount(full->data());
    if (triangles >= kCoarseFrom) {
        MeshData copy = CoarseCopy(full->data(), cell);
        // A skinned mesh with broken bone lists copies without bones: it
        // keeps drawing from itself rather than from a copy no bone moves.
        const bool sameKind = copy.boneWeights.empty() == full->data().boneWeights.empty();
        if (sameKind && TriangleCount(copy) * 5 < triangles * 4) coarse = Mesh::Create(std::move(copy));
    }
    cache[key] = {full, coarse};
    return coarse;
}

}  // namespace

GameObject* SpawnModel(const ModelData& model, Transform* parent, const SpawnOptions& options) {
    World& world = World::Current();
    world.BeginBuild();
    GameObject* root = world.CreateObject(model.name.empty() ? "Model" : model.name, parent);
    const auto& bones = model.skeleton.bones;
    std::vector<Transform*> boneTransforms(bones.size(), nullptr);
    // Parents come before children in a well-formed skeleton; a bone whose
    // parent is missing or later hangs from the root rather than failing.
    for (size_t i = 0; i < bones.size(); ++i) {
        const auto& b = bones[i];
        Transform* p = root->transform();
        if (b.parent >= 0 && static_cast<size_t>(b.parent) < i && boneTransforms[b.parent])
            p = boneTransforms[b.parent];
        else if (b.parent >= 0)
            Debug::Log("model " + model.name + ": bone " + b.name + " has no earlier parent");
        GameObject* o = world.CreateObject(b.name, p);
        o->transform()->localPosition = b.localPosition;
        o->transform()->localRotation = b.localRotation;
        boneTransforms[i] = o->transform();
    }
    for (size_t pi = 0; pi < model.parts.size(); ++pi) {
        const ModelPart& part = model.parts[pi];
        bool skinned = part.bone < 0 && !part.mesh.boneWeights.empty() && !bones.empty();
        Transform* p = root->transform();
        if (part.bone >= 0 && static_cast<size_t>(part.bone) < boneTransforms.size()) p = boneTransforms[part.bone];
        GameObject* o = world.CreateObject(part.name, p);
        o->transform()->localPosition = part.localPosition;
        o->transform()->localRotation = part.localRotation;
        auto materials = pi < options.materials.size() && !options.materials[pi].empty() ? options.materials[pi]
                                                                                         : MaterialsFor(part);
        SceneRenderer* r;
        if (skinned) {
            auto* s = o->AddComponent<SkinnedMeshRenderer>();
            s->bones = boneTransforms;
            s->rootBone = boneTransforms.empty() ? nullptr : boneTransforms[0];
            r = s;
        } else {
            r = o->AddComponent<MeshRenderer>();
        }
        r->mesh = SharedMesh(&part.mesh, part.mesh);
        r->castShadows = part.castShadows;
        std::shared_ptr<Mesh> far = CoarseMeshFor(r->mesh, kShadowCell);
        if (part.castShadows) r->shadowMesh = far;
        if (far) {
            if (auto near = CoarseMeshFor(r->mesh, kNearLodCell); near && near != far)
                r->lods.push_back({near, kNearLodScreen});
            r->lods.push_back({far, kFarLodScreen});
        }
        r->SetSharedMaterials(std::move(materials));
        if (skinned) static_cast<SkinnedMeshRenderer*>(r)->CaptureBindPose();
        if (!part.visible) o->SetActive(false);
    }
    world.EndBuild();
    return root;
}

}  // namespace engine
