// A screen-space UI root. Its object's children (with RectTransforms) are
// laid out in reference units and drawn depth first in hierarchy order,
// over the 3D scene; later siblings draw on top. Hiding an object with
// SetActive hides its widgets and takes them out of hit testing.
#pragma once

#include <functional>

#include "platform/render/draw_list_2d.h"
#include "platform/scene/component.h"
#include "platform/ui/affine2d.h"
#include "platform/ui/graphic.h"

namespace engine {

class GameObject;

// How reference units map to pixels: the reference resolution scaled to
// match the screen's width (match 0), its height (1) or between (blended in
// log space, so halfway is the geometric mean).
class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    float ScaleFactor(int screenWidth, int screenHeight) const;
    // A length in screen pixels as reference units on the current screen:
    // what a drag of that many pixels moves an element by.
    float PixelsToReferenceUnits(float pixels) const;
};

class Canvas : public Component, public OverlaySource {
public:
    int sortingOrder = 0;  // canvases with higher numbers draw over (and take pointers before) lower ones

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Lays the tree out for a screen and appends its triangles.
    void BuildOverlay(DrawList2D& out, int screenWidth, int screenHeight) override;
    // Lays the tree out for a screen (hit testing does this itself).
    void Layout(int screenWidth, int screenHeight);
    // The topmost raycast target under a screen point after Layout, or null.
    Graphic* Raycast(Vector2 screen);

    float scaleFactor() const { return scale_; }
    // The canvas's size in reference units for the last layout.
    Vector2 size() const { return size_; }

private:
    // `clip`: the screen rectangle the masks above the object leave, or null.
    using Visitor = std::function<void(GameObject*, const Affine2D&, const Rect* clip)>;
    void Walk(Transform* t, const Rect& parentRect, const Affine2D& parentToScreen, const Rect* clip,
              const Visitor& visit);
    void VisitAll(const Visitor& visit);

    bool listed_ = false;  // in UIRegistry
    float scale_ = 1;
    Vector2 size_;
    Rect rootRect_;
    Affine2D rootToScreen_;
};

}  // namespace engine
