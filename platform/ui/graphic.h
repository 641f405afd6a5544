// The base of everything a canvas draws (images, texts): a colour, whether
// pointers can hit it, and the geometry it adds for its rectangle. A graphic
// needs a RectTransform on its object.
#pragma once

#include "platform/core/color.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // A multiplier the widgets on the object set (a button's pressed look),
    // so the game's own colour stays as it set it.
    Color tint = Color::white();

    Color shownColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

    // Canvas side: adds this graphic's triangles; the mesh's transform is the element's.
    virtual void Populate(UIMesh& mesh, const RectTransform& rt) = 0;
    // Whether a point (local units) hits it; the whole rectangle by default.
    virtual bool Hit(Vector2 local, const RectTransform& rt) const { return rt.rect().Contains(local); }
};

}  // namespace engine
