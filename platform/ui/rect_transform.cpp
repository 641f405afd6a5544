/*
 * Turns anchors, pivot and sizeDelta into a local rectangle and a map to screen pixels, keeping
 * the anchored position and the Transform's localPosition in step. lastLocal_ holds the position
 * last written here, so a different value in the Transform reveals a move made from outside.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/transform.h"

namespace engine {

namespace {
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
    Vector2 local = XY(transform()->localPosition);
    // Someone moved the Transform since the last layout: that move counts.
    if (!(local == lastLocal_)) return local - anchorReference_;
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    anchoredPosition_ = p;
    Vector3& local = transform()->localPosition;
    local.x = anchorReference_.x + p.x;
    local.y = anchorReference_.y + p.y;
    lastLocal_ = XY(local);
}

void RectTransform::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-2 * margin, -2 * margin};
    SetAnchoredPosition({0, 0});
}

void RectTransform::AnchorAt(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Affine2D inv;
    if (!toScreen_.Invert(inv)) return false;
    local = inv.Apply(screen);
    return true;
}

void RectTransform::Layout(const Rect& parent, const Affine2D& parentToScreen) {
    // Read before anchorReference_ changes below, since a move made on the Transform is measured
    // from the old reference.
    Vector2 anchored = anchoredPosition();
    Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // Anchors at 0 and 1 in a parent 200 wide with sizeDelta -20 give 180; with equal anchors the
    // size is sizeDelta itself.
    Vector2 size = (hi - lo) + sizeDelta;
    anchorReference_ = {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    SetAnchoredPosition(anchored);
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Must follow SetAnchoredPosition, because LocalAffine reads the localPosition it writes.
    toScreen_ = parentToScreen * LocalAffine(*transform());
}

Affine2D LocalAffine(const Transform& t) {
    // Dropping z from the rotated axes makes a turn out of the screen plane look foreshortened.
    Vector3 ax = t.localRotation * Vector3{t.localScale.x, 0, 0};
    Vector3 ay = t.localRotation * Vector3{0, t.localScale.y, 0};
    return {ax.x, ax.y, ay.x, ay.y, t.localPosition.x, t.localPosition.y};
}

}  // namespace engine
