// Keeps a UI element over a point of the 3D world: the name label over each
// bride's flag, a review label under a model. Each frame, after the objects
// have moved, it places its element (anchored at the canvas's bottom left)
// at the screen point of `offset` in `target`'s own space (so the point turns
// and moves with the target), as the camera sees it. Behind the camera the element shrinks to nothing, so it
// neither shows nor takes pointers. The element's parent must cover the
// whole canvas (the canvas itself, or a stretched child).
#pragma once

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace engine {

class Camera;
class RectTransform;
class Transform;

class WorldLabel : public Component {
public:
    Transform* target = nullptr;   // null: the label stays where it is
    Vector3 offset{0, 0, 0};       // in the target's own space: a point on a flag's cloth
    Camera* camera = nullptr;      // null: the main camera
    Vector2 screenOffset{0, 0};    // reference units, after projecting (a label just under a foot)
    // While this element is shown, the label's top stays `keepBelowGap`
    // reference units under its bottom edge: a hint over a far point of the
    // track does not slide under the screen's bar near the horizon.
    RectTransform* keepBelow = nullptr;
    float keepBelowGap = 0;

    // Places the element now (LateUpdate calls it every frame).
    void Follow();
    // Whether the point was in front of the camera at the last Follow.
    bool visible() const { return visible_; }

    void LateUpdate() override { Follow(); }

private:
    bool visible_ = false;
};

}  // namespace engine
