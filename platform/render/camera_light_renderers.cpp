// The registration of the drawable components and their small logic.
#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/detail/render_registry.h"
#include "platform/render/light.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

RenderRegistry& RenderRegistry::Get() {
    static RenderRegistry r;
    return r;
}

namespace {

template <class T>
void List(LiveList<T>& list, T* item, bool& listed, bool on) {
    // The flag makes repeated calls harmless: OnDisable, OnDestroy and the destructor may each ask
    // for removal, but only the first touches the list, and a second OnEnable cannot add the same
    // pointer twice.
    if (listed == on) return;
    listed = on;
    if (on)
        list.Add(item);
    else
        list.Remove(item);
}

}  // namespace

// ---- Camera ----

Camera::~Camera() { List(RenderRegistry::Get().cameras, this, listed_, false); }
void Camera::OnEnable() { List(RenderRegistry::Get().cameras, this, listed_, true); }
void Camera::OnDisable() { List(RenderRegistry::Get().cameras, this, listed_, false); }
void Camera::OnDestroy() { List(RenderRegistry::Get().cameras, this, listed_, false); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : RenderRegistry::Get().cameras.items()) {
        if (!c->isActiveAndEnabled() || c->destroyed()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // The list keeps the order in which cameras were enabled, so the fallback is the earliest
        // of those still usable.
        if (!first) first = c;
    }
    return first;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4::View(t->position(), t->rotation());
}

Matrix4 Camera::projectionMatrix(float aspect) const {
    // The limits keep the depth range from being empty or reversed: near 5 with far 2 becomes 5
    // and 5.01. An aspect that is not positive falls back to 1.
    float n = std::max(nearClipPlane, 0.001f);
    float f = std::max(farClipPlane, n + 0.01f);
    return Matrix4::Perspective(Mathf::Clamp(fieldOfView, 1.0f, 179.0f), aspect > 0 ? aspect : 1, n, f);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    // A size of at least one pixel keeps the aspect division valid when the screen reports zero.
    float w = static_cast<float>(std::max(Screen::width(), 1)), h = static_cast<float>(std::max(Screen::height(), 1));
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector3 ndc = projectionMatrix(w / h).MultiplyPoint(view);
    // Maps -1..1 to pixels: x of 0.5 on a screen 800 wide gives 600. The depth comes from view
    // space because projected z is not linear in distance.
    return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, view.z};
}

// ---- Light ----

Light::~Light() { List(RenderRegistry::Get().lights, this, listed_, false); }
void Light::OnEnable() { List(RenderRegistry::Get().lights, this, listed_, true); }
void Light::OnDisable() { List(RenderRegistry::Get().lights, this, listed_, false); }
void Light::OnDestroy() { List(RenderRegistry::Get().lights, this, listed_, false); }

// ---- SceneRenderer ----

SceneRenderer::~SceneRenderer() { List(RenderRegistry::Get().renderers, this, listed_, false); }
void SceneRenderer::OnEnable() { List(RenderRegistry::Get().renderers, this, listed_, true); }
void SceneRenderer::OnDisable() { List(RenderRegistry::Get().renderers, this, listed_, false); }
void SceneRenderer::OnDestroy() { List(RenderRegistry::Get().renderers, this, listed_, false); }

void SceneRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) { materials_ = std::move(list); }

void SceneRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // Only the first slot is replaced; later slots keep their materials.
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
}

const std::vector<std::shared_ptr<Material>>& SceneRenderer::materials() {
    // Copies this renderer already made stay its own: a list read, edited
    // and given back copies only the slots that came from elsewhere.
    std::erase_if(owned_, [](const std::weak_ptr<Material>& w) { return w.expired(); });
    for (auto& m : materials_) {
        // Ownership is held weakly, so a copy nobody uses can be freed. A null slot never counts
        // as owned and gets a default material below. Two slots sharing one outside material get
        // separate copies.
        bool own = m && std::any_of(owned_.begin(), owned_.end(), [&](auto& w) { return w.lock() == m; });
        if (own) continue;
        m = m ? m->Clone() : std::make_shared<Material>();
        owned_.push_back(m);
    }
    return materials_;
}

std::shared_ptr<Material> SceneRenderer::material() {
    // The null slot makes materials() create a default material, so index 0 exists.
    if (materials_.empty()) materials_.push_back(nullptr);
    return materials()[0];
}

Material* SceneRenderer::MaterialForSlot(int slot) const {
    if (materials_.empty()) return nullptr;
    // Slots past the end reuse the last material: with two materials, slot 5 takes index 1. A
    // negative slot becomes huge as size_t and also lands on the last.
    return materials_[std::min<size_t>(slot, materials_.size() - 1)].get();
}

Mesh* SceneRenderer::MeshForScreenHeight(float screenHeight) const {
    Mesh* best = mesh.get();
    // Zero means no level chosen yet. The smallest threshold above the height wins, in whatever
    // order the levels are listed: with 0.5 and 0.2, a height of 0.3 takes the 0.5 mesh, 0.1 takes
    // the 0.2 mesh, and 0.6 keeps the full mesh.
    float bestThreshold = 0;
    for (const MeshLod& lod : lods)
        if (lod.mesh && screenHeight < lod.screenHeight && (bestThreshold == 0 || lod.screenHeight < bestThreshold)) {
            best = lod.mesh.get();
            bestThreshold = lod.screenHeight;
        }
    return best;
}

// ---- SkinnedMeshRenderer ----

void SkinnedMeshRenderer::CaptureBindPose() {
    Matrix4 meshToWorld = LocalToWorld(transform());
    bindPoses.clear();
    // Each matrix carries a vertex from mesh space into the bone's space at capture time. A null
    // bone still gets an entry, so the indices stay in step with `bones`.
    for (Transform* b : bones) bindPoses.push_back(b ? LocalToWorld(b).inverse() * meshToWorld : Matrix4::identity());
}

void SkinnedMeshRenderer::BoneMatrices(std::vector<Matrix4>& out) const {
    out.clear();
    Matrix4 meshToWorld = LocalToWorld(transform());
    size_t n = std::min<size_t>(bones.size(), kMaxBones);
    for (size_t i = 0; i < n; ++i) {
        const Transform* b = bones[i];
        if (!b || b->gameObject()->destroyed()) {
            out.push_back(meshToWorld);  // a lost bone leaves its vertices at rest
            continue;
        }
        // The result goes straight from mesh space to world space; for a bone that has not moved
        // since capture it equals meshToWorld.
        out.push_back(LocalToWorld(b) * (i < bindPoses.size() ? bindPoses[i] : Matrix4::identity()));
    }
}

}  // namespace engine
