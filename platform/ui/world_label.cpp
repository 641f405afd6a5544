#include "platform/ui/world_label.h"

#include <algorithm>

#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void WorldLabel::Follow() {
    RectTransform* rt = GetComponent<RectTransform>();
    Camera* cam = camera ? camera : Camera::main();
    if (!rt || !target || !cam) return;
    Vector3 p = cam->WorldToScreenPoint(target->TransformPoint(offset));
    visible_ = p.z > cam->nearClipPlane;
    // Reference units per pixel as the canvas lays out: the scaler's factor
    // for this screen (the canvas's own from its last layout when it has no scaler).
    float scale = 1;
    if (Canvas* canvas = gameObject()->GetComponentInParent<Canvas>()) {
        if (auto* scaler = canvas->GetComponent<CanvasScaler>())
            scale = scaler->ScaleFactor(Screen::width(), Screen::height());
        else if (canvas->scaleFactor() > 0)
            scale = canvas->scaleFactor();
    }
    rt->anchorMin = rt->anchorMax = {0, 0};
    Vector2 at = Vector2{p.x, p.y} / scale + screenOffset;
    if (keepBelow && keepBelow->gameObject()->activeInHierarchy()) {
        // The other element's bottom edge on the screen as its canvas last
        // laid it out, in this canvas's units.
        const Rect r = keepBelow->rect();
        const Vector2 a = keepBelow->localToScreen().Apply(r.min()), b = keepBelow->localToScreen().Apply(r.max());
        const float limit = std::min(a.y, b.y) / scale - keepBelowGap;
        const float top = at.y + (1 - rt->pivot.y) * rt->sizeDelta.y;
        if (top > limit) at.y -= top - limit;
    }
    rt->SetAnchoredPosition(at);
    float s = visible_ ? 1.0f : 0.0f;
    transform()->localScale = {s, s, 1};
}

}  // namespace engine
