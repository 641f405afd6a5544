#include "platform/ui/raster.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace engine {

namespace Shapes {

Shape Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return (p - c).magnitude() - r; };
}

Shape Ellipse(Vector2 c, Vector2 r) {
    // A scaled circle: exact on the axes, close enough elsewhere for art.
    return [=](Vector2 p) {
        Vector2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
        float k = q.magnitude();
        if (k < 1e-6f) return -std::min(r.x, r.y);
        return (k - 1) * std::min(r.x, r.y);
    };
}

Shape RoundedBox(Vector2 mn, Vector2 mx, float radius) {
    Vector2 c = (mn + mx) * 0.5f, h = (mx - mn) * 0.5f;
    float r = std::min({radius, h.x, h.y});
    return [=](Vector2 p) {
        float qx = std::abs(p.x - c.x) - (h.x - r), qy = std::abs(p.y - c.y) - (h.y - r);
        float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Shape Segment(Vector2 a, Vector2 b, float hw) {
    return [=](Vector2 p) {
        Vector2 pa = p - a, ba = b - a;
        float len2 = Vector2::Dot(ba, ba);
        float t = len2 > 0 ? std::clamp(Vector2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return (pa - ba * t).magnitude() - hw;
    };
}

Shape Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) {
        float d = 1e30f;
        bool inside = false;
        size_t n = pts.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vector2 a = pts[j], b = pts[i];
            Vector2 e = b - a, w = p - a;
            float len2 = Vector2::Dot(e, e);
            float t = len2 > 0 ? std::clamp(Vector2::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
            d = std::min(d, (w - e * t).sqrMagnitude());
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        float dist = std::sqrt(d);
        return inside ? -dist : dist;
    };
}

Shape Ring(Vector2 c, float r, float hw) {
    return [=](Vector2 p) { return std::abs((p - c).magnitude() - r) - hw; };
}

Shape Arc(Vector2 c, float r, float hw, float fromDeg, float toDeg) {
    float a0 = fromDeg * Mathf::Deg2Rad, a1 = toDeg * Mathf::Deg2Rad;
    Vector2 e0 = c + Vector2{std::cos(a0), std::sin(a0)} * r;
    Vector2 e1 = c + Vector2{std::cos(a1), std::sin(a1)} * r;
    return [=](Vector2 p) {
        Vector2 d = p - c;
        float ang = std::atan2(d.y, d.x);
        // Bring the angle into [a0, a0 + 2π).
        while (ang < a0) ang += 2 * Mathf::PI;
        while (ang >= a0 + 2 * Mathf::PI) ang -= 2 * Mathf::PI;
        if (ang <= a1) return std::abs(d.magnitude() - r) - hw;
        return std::min((p - e0).magnitude(), (p - e1).magnitude()) - hw;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape cut) {
    return [=](Vector2 p) { return std::max(a(p), -cut(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}
Shape Inflate(Shape a, float by) {
    return [=](Vector2 p) { return a(p) - by; };
}

}  // namespace Shapes

Raster::Raster(float width, float height, float scaleX, float scaleY)
    : width_(width),
      height_(height),
      scaleX_(scaleX),
      scaleY_(scaleY),
      pw_(std::max(1, static_cast<int>(std::ceil(width * scaleX)))),
      ph_(std::max(1, static_cast<int>(std::ceil(height * scaleY)))),
      rgba_(static_cast<size_t>(pw_) * ph_ * 4, 0.0f) {}

void Raster::Blend(int x, int y, Color c, float coverage) {
    float* px = &rgba_[(static_cast<size_t>(y) * pw_ + x) * 4];
    float a = c.a * coverage;
    if (a <= 0) return;
    // "Over" with straight alpha.
    float outA = a + px[3] * (1 - a);
    if (outA <= 0) return;
    px[0] = (c.r * a + px[0] * px[3] * (1 - a)) / outA;
    px[1] = (c.g * a + px[1] * px[3] * (1 - a)) / outA;
    px[2] = (c.b * a + px[2] * px[3] * (1 - a)) / outA;
    px[3] = outA;
}

void Raster::Fill(const Shape& shape, const std::function<Color(Vector2)>& color) {
    const float ux = 1.0f / scaleX_, uy = 1.0f / scaleY_;
    const float slow = std::min(scaleX_, scaleY_);  // pixels per unit along the less stretched axis
    auto at = [&](int x, int y) { return Vector2{(x + 0.5f) * ux, (y + 0.5f) * uy}; };
    // How far a point lies outside the outline, in pixels. With one scale
    // that is the distance times it. Stretched, it is the distance over how
    // fast the distance changes per pixel. That is never much less than the
    // distance times the smaller scale, so only points that near the
    // outline need the two extra samples; the rest are surely in or out.
    auto pixels = [&](Vector2 p, float d) {
        if (scaleX_ == scaleY_) return d * scaleX_;
        if (std::fabs(d) * slow >= 2) return d * slow;
        float gx = shape({p.x + 0.5f * ux, p.y}) - shape({p.x - 0.5f * ux, p.y});
        float gy = shape({p.x, p.y + 0.5f * uy}) - shape({p.x, p.y - 0.5f * uy});
        float perPixel = std::sqrt(gx * gx + gy * gy);
        return perPixel > 1e-6f ? d / perPixel : d * slow;
    };
    for (int y = 0; y < ph_; ++y) {
        int x = 0;
        while (x < pw_) {
            Vector2 p = at(x, y);
            float d = shape(p);
            // A one-pixel ramp across the outline gives the anti-aliasing.
            float coverage = std::clamp(0.5f - pixels(p, d), 0.0f, 1.0f);
            if (coverage > 0) Blend(x, y, color(p), coverage);
            ++x;
            // Every shape is a distance that changes by at most a unit per
            // unit, so this one value also settles the pixels ahead of it in
            // the row that are surely outside (left alone) or surely inside
            // (fully covered), keeping a pixel of margin for rounding. A
            // large picture of a small shape then costs its outline, not its
            // area, in distance evaluations.
            const float reach = (std::fabs(d) - 1.5f / slow) * scaleX_;
            if (reach < 1) continue;
            const int settled = std::min(static_cast<int>(reach), pw_ - x);
            if (d < 0)
                for (int i = 0; i < settled; ++i) Blend(x + i, y, color(at(x + i, y)), 1.0f);
            x += settled;
        }
    }
}

void Raster::Fill(const Shape& shape, Color color) {
    Fill(shape, [color](Vector2) { return color; });
}

void Raster::FillVertical(const Shape& shape, Color top, Color bottom, float y0, float y1) {
    Fill(shape, [=](Vector2 p) { return Color::Lerp(top, bottom, (p.y - y0) / std::max(1e-6f, y1 - y0)); });
}

std::shared_ptr<Image> Raster::TakeImage() {
    auto img = std::make_shared<Image>();
    img->width = pw_;
    img->height = ph_;
    img->rgba.resize(rgba_.size());
    for (size_t i = 0; i < rgba_.size(); ++i)
        img->rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f));
    // Transparent pixels take their neighbours' colour, so linear filtering
    // at the outline blends towards the shape's colour, not towards black.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint8_t> src = img->rgba;
        for (int y = 0; y < ph_; ++y)
            for (int x = 0; x < pw_; ++x) {
                size_t i = (static_cast<size_t>(y) * pw_ + x) * 4;
                if (src[i + 3] != 0) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= pw_ || ny >= ph_) continue;
                        size_t j = (static_cast<size_t>(ny) * pw_ + nx) * 4;
                        if (src[j + 3] == 0 && !(src[j] | src[j + 1] | src[j + 2])) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += src[j + k];
                        ++n;
                    }
                if (n)
                    for (int k = 0; k < 3; ++k) img->rgba[i + k] = static_cast<uint8_t>(sum[k] / n);
            }
    }
    return img;
}

}  // namespace engine
