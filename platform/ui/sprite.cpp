/*
 * Makes sprites from a ready bitmap or from a painter, and hands out the image to draw at a given
 * scale. Painted images are made on first request and cached by size step.
 */
#include "platform/ui/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::FromImage(std::shared_ptr<Image> image, SpriteBorder border) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->width_ = static_cast<float>(image->width);
    s->height_ = static_cast<float>(image->height);
    s->border_ = border;
    // Moved last, since the size is read through the same pointer above; the image must not be
    // null.
    s->fixed_ = std::move(image);
    return s;
}

std::shared_ptr<Sprite> Sprite::Painted(float width, float height, Painter painter, SpriteBorder border) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->width_ = width;
    s->height_ = height;
    s->border_ = border;
    s->painter_ = std::move(painter);
    return s;
}

const Image* Sprite::ImageAt(float pixelsPerUnitX, float pixelsPerUnitY) const {
    if (fixed_) return fixed_.get();
    if (!painter_) return nullptr;
    // Size steps of 2^(1/4); no bitmap above 2048 pixels on a side.
    float maxScale = 2048.0f / std::max(1.0f, std::max(width_, height_));
    auto stepOf = [&](float pixelsPerUnit) {
        float scale = std::clamp(pixelsPerUnit, 1.0f / 64, maxScale);
        // Rounds up to a quarter power of two: scale 1.1 gives step 1, about 1.19. The small
        // subtraction keeps an exact 1.0 at step 0.
        return static_cast<int>(std::ceil(std::log2(scale) * 4 - 1e-4));
    };
    const int stepX = stepOf(pixelsPerUnitX), stepY = stepOf(pixelsPerUnitY);
    auto& slot = painted_[{stepX, stepY}];
    if (!slot) {
        // Rounding up can pass the limit, so it is applied again.
        Raster r(width_, height_, std::min(maxScale, std::exp2(stepX / 4.0f)),
                 std::min(maxScale, std::exp2(stepY / 4.0f)));
        painter_(r);
        slot = r.TakeImage();
    }
    return slot.get();
}

}  // namespace engine
