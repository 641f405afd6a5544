// An image widget: a sprite (or plain colour) tinted by its colour, drawn
// simple (stretched), sliced (corners kept, the middle stretched) or filled
// (only a fraction shown: horizontally, vertically or as a clock sweep; a
// linear fill of a bordered sprite is drawn sliced, so its ends stay round).
// Named UIImage because Image is the CPU picture the renderer uploads.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace engine {

class UIImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: where the sweep starts: 0 bottom, 1 right, 2 top, 3 left.
    enum class Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    SpritePtr sprite;  // null: plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    void SetSprite(SpritePtr s) { sprite = std::move(s); }

    void Populate(UIMesh& mesh, const RectTransform& rt) override;

private:
    Rect DrawRect(const RectTransform& rt) const;
    // A linear fill of a bordered sprite: drawn sliced over the filled part.
    bool SlicedFill() const;
    void PopulateSliced(UIMesh& mesh, const Rect& r, const Image* img, Color c, float unitsPerSpriteUnit) const;
    void PopulateLinearFill(UIMesh& mesh, const Rect& r, const Image* img, Color c) const;
    void PopulateRadialFill(UIMesh& mesh, const Rect& r, const Image* img, Color c) const;

    float fillAmount_ = 1;
};

}  // namespace engine
