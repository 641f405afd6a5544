// Rectangle layout for a UI element, beside the object's Transform: anchors
// (fractions of the parent's rectangle), a pivot (fraction of its own), the
// anchored position of the pivot from the anchors' reference point, and the
// size beyond the anchors' span (sizeDelta). The Transform's local position
// stays in step: moving either one moves the element, and the canvas keeps
// the anchored position when the parent's size changes. Units are the
// canvas's reference units (1080 wide at any window size by default).
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/affine2d.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    void SetAnchoredX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

    // Fill the parent, inset by `margin` on every side.
    void Stretch(float margin = 0);
    // Anchor and pivot at one point of the parent (0..1 each).
    void AnchorAt(Vector2 anchorAndPivot, Vector2 position, Vector2 size);

    // As of the canvas's last layout: the rectangle in local units (the pivot
    // at the origin) and the map from local units to screen pixels.
    Rect rect() const { return rect_; }
    const Affine2D& localToScreen() const { return toScreen_; }
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;

    // Canvas side: lays this element out inside its parent's rectangle.
    void Layout(const Rect& parentRect, const Affine2D& parentToScreen);
    // Canvas side, for the canvas's own object: it is the whole screen.
    void SetAsRoot(const Rect& r, const Affine2D& toScreen) {
        rect_ = r;
        toScreen_ = toScreen;
    }

private:
    Vector2 anchoredPosition_;
    Vector2 anchorReference_;   // where the anchors put the pivot, in the parent's local units
    Vector2 lastLocal_{1e30f, 1e30f};
    Rect rect_;
    Affine2D toScreen_;
};

// The local map of a plain Transform, seen flat on the screen plane.
Affine2D LocalAffine(const class Transform& t);

}  // namespace engine
