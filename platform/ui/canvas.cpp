#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_registry.h"

namespace engine {

float CanvasScaler::ScaleFactor(int sw, int sh) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || sw <= 0 || sh <= 0) return 1;
    float lw = std::log2(sw / referenceResolution.x), lh = std::log2(sh / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

Canvas::~Canvas() { UIRegistry::Get().canvases.Set(this, listed_, false); }
void Canvas::OnEnable() { UIRegistry::Get().canvases.Set(this, listed_, true); }
void Canvas::OnDisable() { UIRegistry::Get().canvases.Set(this, listed_, false); }
void Canvas::OnDestroy() { UIRegistry::Get().canvases.Set(this, listed_, false); }

void Canvas::Layout(int sw, int sh) {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scale_ = scaler ? scaler->ScaleFactor(sw, sh) : 1.0f;
    size_ = {sw / scale_, sh / scale_};
    rootRect_ = {-size_.x / 2, -size_.y / 2, size_.x, size_.y};
    rootToScreen_ = {scale_, 0, 0, scale_, sw / 2.0f, sh / 2.0f};
    if (auto* rt = GetComponent<RectTransform>()) rt->SetAsRoot(rootRect_, rootToScreen_);
    Walk(transform(), rootRect_, rootToScreen_, [](GameObject*, const Affine2D&) {});
}

void Canvas::Walk(Transform* t, const Rect& parentRect, const Affine2D& parentToScreen, const Visitor& visit) {
    for (Transform* child : t->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf() || go->destroyed()) continue;
        Rect rect = parentRect;
        Affine2D m;
        if (auto* rt = go->GetComponent<RectTransform>()) {
            rt->Layout(parentRect, parentToScreen);
            rect = rt->rect();
            m = rt->localToScreen();
        } else {
            // A plain holder passes its parent's rectangle on, moved by its own pose.
            m = parentToScreen * LocalAffine(*child);
        }
        visit(go, m);
        Walk(child, rect, m, visit);
    }
}

void Canvas::VisitAll(const Visitor& visit) {
    visit(gameObject(), rootToScreen_);
    Walk(transform(), rootRect_, rootToScreen_, visit);
}

void Canvas::BuildOverlay(DrawList2D& out, int sw, int sh) {
    if (!isActiveAndEnabled()) return;
    Layout(sw, sh);
    UIMesh mesh(out);
    VisitAll([&](GameObject* go, const Affine2D&) {
        for (auto& c : go->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || g->destroyed() || !g->enabled()) continue;
            const RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            mesh.SetTransform(rt->localToScreen());
            g->Populate(mesh, *rt);
        }
    });
}

Graphic* Canvas::Raycast(Vector2 screen) {
    if (!isActiveAndEnabled()) return nullptr;
    Graphic* top = nullptr;
    VisitAll([&](GameObject* go, const Affine2D&) {
        for (auto& c : go->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || g->destroyed() || !g->enabled() || !g->raycastTarget) continue;
            const RectTransform* rt = g->rectTransform();
            Vector2 local;
            if (!rt || !rt->ScreenPointToLocal(screen, local)) continue;
            // Later in draw order is on top, so the last hit wins.
            if (g->Hit(local, *rt)) top = g;
        }
    });
    return top;
}

}  // namespace engine
