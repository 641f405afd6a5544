/*
 * Turns the bride's hair styles into prefabs whose copies share one mesh and one set of materials
 * per style. The first HairTemplate call builds the whole table in Models(), and later calls only
 * look a style up. The GPU mesh is made when a copy is created, through Shared(), not when the
 * template is handed out.
 */
#include "game/art/models/hair_templates.h"

#include <map>

#include "game/art/models/bride.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/world.h"

namespace game {

namespace {

struct HairModel {
    engine::MeshData data;
    // One GPU mesh for every copy alive, let go of with the last of them.
    mutable std::weak_ptr<engine::Mesh> mesh;
    // The local shared_ptr keeps a new mesh alive until the caller holds it, since the member is
    // only weak. After the last copy is gone lock() gives null and the mesh is made from data
    // again, which is why data is kept.
    std::shared_ptr<engine::Mesh> Shared() const {
        auto m = mesh.lock();
        if (!m) mesh = m = engine::Mesh::Create(data);
        return m;
    }
    std::vector<std::shared_ptr<engine::Material>> materials;
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
};

// Every style modelled in the head bone's space, built on first use.
const std::map<std::string, HairModel>& Models() {
    static const std::map<std::string, HairModel> models = [] {
        std::map<std::string, HairModel> out;
        for (const std::string& style : HairStyles()) {
            std::optional<engine::ModelPart> part = engine::BuildBrideHairStyle(style);
            // A style without a part is left out of the table, so HairTemplate returns an empty
            // prefab for it.
            if (!part) continue;
            HairModel m;
            m.data = part->mesh;
            for (const engine::Color& c : part->slotColors)
                m.materials.push_back(engine::Material::Create(c, style + ".hair"));
            m.localPosition = part->localPosition;
            m.localRotation = part->localRotation;
            out[style] = std::move(m);
        }
        return out;
    }();
    return models;
}

}  // namespace

const std::vector<std::string>& HairStyles() {
    static const std::vector<std::string> styles{"LongStraight", "Bun",      "Ponytail",     "Bob",
                                                 "Braid",        "TwinBuns", "SidePonytail", "CurlyBob"};
    return styles;
}

engine::Prefab HairTemplate(const std::string& style) {
    auto it = Models().find(style);
    if (it == Models().end()) return {};
    // The lambda can hold a raw pointer because the map is static and does not change once built.
    const HairModel* model = &it->second;
    return engine::Prefab("Hair." + style, [model, style](engine::Transform* parent) {
        engine::GameObject* o = engine::World::Current().CreateObject("Hair." + style, parent);
        o->transform()->localPosition = model->localPosition;
        o->transform()->localRotation = model->localRotation;
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = model->Shared();
        r->SetSharedMaterials(model->materials);
        return o;
    });
}

}  // namespace game
