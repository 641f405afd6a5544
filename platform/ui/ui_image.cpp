#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace engine {

void UIImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

bool UIImage::SlicedFill() const {
    if (type != Type::Filled || fillMethod == FillMethod::Radial360 || !sprite) return false;
    const SpriteBorder& b = sprite->border();
    return b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0;
}

Rect UIImage::DrawRect(const RectTransform& rt) const {
    Rect r = rt.rect();
    if (!preserveAspect || !sprite || sprite->width() <= 0 || sprite->height() <= 0) return r;
    float aspect = sprite->width() / sprite->height();
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void UIImage::Populate(UIMesh& mesh, const RectTransform& rt) {
    Color c = shownColor();
    if (c.a <= 0) return;
    Rect r = DrawRect(rt);
    float pixelScale = mesh.transform().pixelScale();
    const Image* img = nullptr;
    if (sprite) {
        // Painted sprites render at the pixels they cover along each axis
        // (a square bar stretched to a long thin rectangle is not painted
        // as a large square); sliced ones keep their corners at design
        // size, so they scale with the canvas only.
        if (type == Type::Sliced || SlicedFill())
            img = sprite->ImageAt(pixelScale);
        else
            img = sprite->ImageAt(pixelScale * r.width / std::max(1e-3f, sprite->width()),
                                  pixelScale * r.height / std::max(1e-3f, sprite->height()));
    }
    switch (type) {
        case Type::Simple: mesh.AddQuad(r, {0, 0, 1, 1}, img, c); break;
        case Type::Sliced:
            if (sprite) PopulateSliced(mesh, r, img, c, 1.0f);
            else mesh.AddQuad(r, {0, 0, 1, 1}, img, c);
            break;
        case Type::Filled:
            if (fillMethod == FillMethod::Radial360) PopulateRadialFill(mesh, r, img, c);
            else PopulateLinearFill(mesh, r, img, c);
            break;
    }
}

void UIImage::PopulateSliced(UIMesh& mesh, const Rect& r, const Image* img, Color c, float k) const {
    const SpriteBorder& b = sprite->border();
    float sw = sprite->width(), sh = sprite->height();
    // Corners shrink together when the rectangle is smaller than both borders.
    float fx = std::min(1.0f, r.width / std::max(1e-3f, (b.left + b.right) * k));
    float fy = std::min(1.0f, r.height / std::max(1e-3f, (b.top + b.bottom) * k));
    float f = std::min(fx, fy);
    float xs[4] = {r.x, r.x + b.left * k * f, r.xMax() - b.right * k * f, r.xMax()};
    float ys[4] = {r.y, r.y + b.bottom * k * f, r.yMax() - b.top * k * f, r.yMax()};
    float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
    // v runs from the top of the picture.
    float vs[4] = {1, 1 - b.bottom / sh, b.top / sh, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (q.width <= 0 || q.height <= 0) continue;
            Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            mesh.AddQuad(q, uv, img, c);
        }
}

void UIImage::PopulateLinearFill(UIMesh& mesh, const Rect& r, const Image* img, Color c) const {
    float f = fillAmount_;
    if (f <= 0) return;
    Rect q = r, uv{0, 0, 1, 1};
    if (fillMethod == FillMethod::Horizontal) {
        q.width = r.width * f;
        uv.width = f;
        if (fillOrigin == 1) {
            q.x = r.xMax() - q.width;
            uv.x = 1 - f;
        }
    } else {
        q.height = r.height * f;
        uv.height = f;
        if (fillOrigin == 1) q.y = r.yMax() - q.height;  // grows down from the top: the picture's top part
        else uv.y = 1 - f;                               // grows up from the bottom: the picture's bottom part
    }
    // A bordered picture (a rounded bar) keeps its ends: it is laid out
    // sliced over the filled part rather than cut out of one stretched
    // picture, whose rounded end would be smeared over the whole bar.
    if (SlicedFill()) PopulateSliced(mesh, q, img, c, 1.0f);
    else mesh.AddQuad(q, uv, img, c);
}

void UIImage::PopulateRadialFill(UIMesh& mesh, const Rect& r, const Image* img, Color c) const {
    float f = fillAmount_;
    if (f <= 0) return;
    Vector2 centre = r.center();
    Vector2 half = r.size() * 0.5f;
    // Angles in "clock" terms: 0 at the origin side, growing the fill's way.
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left (degrees, counter-clockwise from +x)
    float start = kStart[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    float dir = fillClockwise ? -1.0f : 1.0f;
    auto uvOf = [&](Vector2 p) {
        return Vector2{(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height};
    };
    // The point of the rectangle's outline in the direction of an angle.
    auto edge = [&](float angle) {
        Vector2 d{std::cos(angle), std::sin(angle)};
        float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        float t = std::min(tx, ty);
        return centre + Vector2{d.x * t, d.y * t};
    };
    // Walk the sweep, stopping at every corner so the fan follows the outline.
    float total = 2 * Mathf::PI * f;
    std::vector<float> cuts{0};
    float corners[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                        std::atan2(-half.y, half.x)};
    for (float a : corners) {
        // Sweep distance from the start to this corner in the fill's direction.
        float s = std::fmod(dir * (a - start) + 4 * Mathf::PI, 2 * Mathf::PI);
        if (s > 1e-5f && s < total) cuts.push_back(s);
    }
    cuts.push_back(total);
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        float a0 = start + dir * cuts[i], a1 = start + dir * cuts[i + 1];
        if (cuts[i + 1] - cuts[i] < 1e-6f) continue;
        Vector2 p0 = edge(a0), p1 = edge(a1);
        mesh.AddTriangle(centre, p0, p1, uvOf(centre), uvOf(p0), uvOf(p1), img, c);
    }
}

}  // namespace engine
