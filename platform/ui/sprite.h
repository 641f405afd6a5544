// A picture for UI images: a fixed bitmap, or a painter that draws the
// picture at the resolution it is shown, so procedural art stays crisp at
// any window size. Sizes are design units; a border (design units) marks
// the corners a sliced image keeps unstretched.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/render/draw_list_2d.h"
#include "platform/ui/raster.h"

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class Sprite {
public:
    using Painter = std::function<void(Raster&)>;

    // A bitmap shown at one design unit per pixel.
    static std::shared_ptr<Sprite> FromImage(std::shared_ptr<Image> image, SpriteBorder border = {});
    // A design `width` × `height` units, painted on demand.
    static std::shared_ptr<Sprite> Painted(float width, float height, Painter painter, SpriteBorder border = {});

    float width() const { return width_; }
    float height() const { return height_; }
    const SpriteBorder& border() const { return border_; }

    // The picture for showing at `pixelsPerUnit` screen pixels per design unit.
    // Painted sprites render at the next size step up (steps of about 19 %),
    // kept while the sprite lives, so a scale bounce reuses a few bitmaps.
    const Image* ImageAt(float pixelsPerUnit) const { return ImageAt(pixelsPerUnit, pixelsPerUnit); }
    // Shown stretched: painted at the pixels it covers along each axis.
    const Image* ImageAt(float pixelsPerUnitX, float pixelsPerUnitY) const;

private:
    Sprite() = default;
    float width_ = 0, height_ = 0;
    SpriteBorder border_;
    std::shared_ptr<Image> fixed_;
    Painter painter_;
    mutable std::map<std::pair<int, int>, std::shared_ptr<Image>> painted_;  // by size step along x and y
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
