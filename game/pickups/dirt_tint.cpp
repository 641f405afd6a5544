#include "game/pickups/dirt_tint.h"

#include "game/common/animator_parameters.h"
#include "game/pickups/clothes_organizer.h"
#include "platform/anim/animator.h"
#include "platform/render/material.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

void AddRenderersOf(engine::GameObject* o, std::vector<engine::SceneRenderer*>& out) {
    if (!o) return;
    // Hidden ones too: a dress taken off while dirty must come back clean.
    for (engine::SceneRenderer* r : o->GetComponentsInChildren<engine::SceneRenderer>(true)) out.push_back(r);
}

}  // namespace

std::vector<engine::SceneRenderer*> DirtTint::Renderers() const {
    std::vector<engine::SceneRenderer*> out;
    if (!outfit) return out;
    if (outfit->bodyClipped) out.push_back(outfit->bodyClipped);
    // The outfit's objects are read each time: the shop's dressing may hand
    // her another wedding dress during the race.
    for (engine::GameObject* o : {outfit->dress, outfit->weddingDress, outfit->underWear, outfit->dressTeared})
        AddRenderersOf(o, out);
    for (engine::GameObject* o : outfit->dressObjects) AddRenderersOf(o, out);
    return out;
}

DirtTint::Copy& DirtTint::CopyOf(const std::shared_ptr<engine::Material>& m) {
    for (Copy& c : copies_)
        if (c.clean == m || c.dirty == m) return c;
    copies_.push_back({m, m->Clone()});
    return copies_.back();
}

void DirtTint::Apply(float dirt) {
    const bool dirty = dirt > 0;
    if (!dirty && !dirty_) return;
    for (engine::SceneRenderer* r : Renderers()) {
        auto list = r->sharedMaterials();
        bool changed = false;
        for (auto& m : list) {
            if (!m) continue;
            Copy& c = CopyOf(m);
            // Every frame from the clean one: the outfit may recolour it meanwhile (a torn dress).
            if (dirty) {
                *c.dirty = *c.clean;
                engine::Color tinted = engine::Color::Lerp(c.clean->color, MudColor(), kStrength * dirt);
                tinted.a = c.clean->color.a;
                c.dirty->color = tinted;
            }
            const std::shared_ptr<engine::Material>& want = dirty ? c.dirty : c.clean;
            if (m != want) {
                m = want;
                changed = true;
            }
        }
        if (changed) r->SetSharedMaterials(std::move(list));
    }
    dirty_ = dirty;
    if (!dirty) copies_.clear();
}

void DirtTint::LateUpdate() { Apply(animator ? animator->GetValue(anim_params::kDirt) : 0); }

}  // namespace game
