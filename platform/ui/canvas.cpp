/*
 * Lays out a tree of UI elements, then draws or hit-tests it with one shared traversal. Layout
 * derives the root rectangle and map from the screen size; Walk carries rectangle, map and mask
 * clip down from parent to child, placing each RectTransform before its visitor runs. BuildOverlay
 * and Raycast differ only in the visitor they pass, so drawing order and hit order agree. Both
 * work from the root values that Layout stored last.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_registry.h"

namespace engine {

float CanvasScaler::ScaleFactor(int sw, int sh) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || sw <= 0 || sh <= 0) return 1;
    // Blending logarithms multiplies ratios instead of averaging them. With a 1080 x 1920
    // reference, a 2160 x 1920 screen and match 0.5, lw is 1 and lh is 0, so the scale is 2^0.5,
    // about 1.41.
    float lw = std::log2(sw / referenceResolution.x), lh = std::log2(sh / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

float CanvasScaler::PixelsToReferenceUnits(float pixels) const {
    return pixels / ScaleFactor(Screen::width(), Screen::height());
}

Canvas::~Canvas() { UIRegistry::Get().canvases.Set(this, listed_, false); }
void Canvas::OnEnable() { UIRegistry::Get().canvases.Set(this, listed_, true); }
void Canvas::OnDisable() { UIRegistry::Get().canvases.Set(this, listed_, false); }
void Canvas::OnDestroy() { UIRegistry::Get().canvases.Set(this, listed_, false); }

void Canvas::Layout(int sw, int sh) {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scale_ = scaler ? scaler->ScaleFactor(sw, sh) : 1.0f;
    // At 1080 x 2400 with scale 1 the root rectangle runs from (-540, -1200) to (540, 1200). Local
    // zero is the centre, and the map's translation moves it to the middle of the screen.
    size_ = {sw / scale_, sh / scale_};
    rootRect_ = {-size_.x / 2, -size_.y / 2, size_.x, size_.y};
    rootToScreen_ = {scale_, 0, 0, scale_, sw / 2.0f, sh / 2.0f};
    if (auto* rt = GetComponent<RectTransform>()) rt->SetAsRoot(rootRect_, rootToScreen_);
    // The visitor is empty because Walk itself does the layout work on the way down.
    Walk(transform(), rootRect_, rootToScreen_, nullptr, [](GameObject*, const Affine2D&, const Rect*) {});
}

namespace {

// The screen bounds of an element's rectangle, cut to the clip above it.
Rect MaskBounds(const RectTransform& rt, const Rect* clip) {
    const Rect r = rt.rect();
    const Affine2D& m = rt.localToScreen();
    // The bounds start inverted so that the first corner sets both. All four corners count, since
    // under rotation any of them can be the extreme one.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 c : {r.min(), Vector2{r.xMax(), r.y}, r.max(), Vector2{r.x, r.yMax()}}) {
        Vector2 p = m.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (clip) {
        lo = {std::max(lo.x, clip->x), std::max(lo.y, clip->y)};
        hi = {std::min(hi.x, clip->xMax()), std::min(hi.y, clip->yMax())};
    }
    // A mask lying outside its clip would give a negative extent; it becomes an empty rectangle
    // instead.
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

}  // namespace

void Canvas::Walk(Transform* t, const Rect& parentRect, const Affine2D& parentToScreen, const Rect* clip,
                  const Visitor& visit) {
    for (Transform* child : t->children()) {
        GameObject* go = child->gameObject();
        // Skipping here drops the whole subtree, not just this object.
        if (!go->activeSelf() || go->destroyed()) continue;
        Rect rect = parentRect;
        Affine2D m;
        const Rect* childClip = clip;
        Rect maskClip;
        if (auto* rt = go->GetComponent<RectTransform>()) {
            rt->Layout(parentRect, parentToScreen);
            rect = rt->rect();
            m = rt->localToScreen();
            if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled()) {
                // maskClip lives on this stack frame and children receive its address, so a
                // visitor must not keep the clip pointer after it returns.
                maskClip = MaskBounds(*rt, clip);
                childClip = &maskClip;
            }
        } else {
            // A plain holder passes its parent's rectangle on, moved by its own pose.
            m = parentToScreen * LocalAffine(*child);
        }
        // The object gets the clip from above it, not its own: a mask cuts its descendants but not
        // its own graphic. Visiting before recursing puts parents beneath their children.
        visit(go, m, clip);
        Walk(child, rect, m, childClip, visit);
    }
}

void Canvas::VisitAll(const Visitor& visit) {
    visit(gameObject(), rootToScreen_, nullptr);
    Walk(transform(), rootRect_, rootToScreen_, nullptr, visit);
}

void Canvas::BuildOverlay(DrawList2D& out, int sw, int sh) {
    if (!isActiveAndEnabled()) return;
    Layout(sw, sh);
    UIMesh mesh(out);
    VisitAll([&](GameObject* go, const Affine2D&, const Rect* clip) {
        if (clip && (clip->width <= 0 || clip->height <= 0)) return;  // masked out entirely
        for (auto& c : go->components()) {
            auto* g = ComponentCast<Graphic>(c.get());
            if (!g || g->destroyed() || !g->enabled()) continue;
            const RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            // One mesh serves the whole walk, so clip and transform are set again for each
            // graphic.
            if (clip)
                mesh.SetClip(*clip);
            else
                mesh.ClearClip();
            mesh.SetTransform(rt->localToScreen());
            g->Populate(mesh, *rt);
        }
    });
}

Graphic* Canvas::Raycast(Vector2 screen) {
    if (!isActiveAndEnabled()) return nullptr;
    Graphic* top = nullptr;
    VisitAll([&](GameObject* go, const Affine2D&, const Rect* clip) {
        // What a mask hides takes no pointer either.
        if (clip && !clip->Contains(screen)) return;
        for (auto& c : go->components()) {
            auto* g = ComponentCast<Graphic>(c.get());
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
