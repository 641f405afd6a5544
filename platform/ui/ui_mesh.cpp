#include "platform/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

DrawBatch2D& UIMesh::BatchFor(const Image* image) {
    if (out_.batches.empty() || out_.batches.back().image != image) {
        out_.batches.emplace_back();
        out_.batches.back().image = image;
    }
    return out_.batches.back();
}

void UIMesh::Push(DrawBatch2D& b, Vector2 s, Vector2 uv, Color c) {
    b.vertices.push_back({s.x, s.y, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
}

void UIMesh::AddQuad(const Rect& r, const Rect& uv, const Image* image, Color color) {
    if (color.a <= 0 || r.width == 0 || r.height == 0) return;
    // uv.y is the top of the picture area (v grows downwards).
    Vector2 p00 = toScreen_.Apply({r.x, r.y}), p10 = toScreen_.Apply({r.xMax(), r.y});
    Vector2 p11 = toScreen_.Apply({r.xMax(), r.yMax()}), p01 = toScreen_.Apply({r.x, r.yMax()});
    Vector2 t00{uv.x, uv.yMax()}, t10{uv.xMax(), uv.yMax()}, t11{uv.xMax(), uv.y}, t01{uv.x, uv.y};
    DrawBatch2D& b = BatchFor(image);
    Push(b, p00, t00, color);
    Push(b, p10, t10, color);
    Push(b, p11, t11, color);
    Push(b, p00, t00, color);
    Push(b, p11, t11, color);
    Push(b, p01, t01, color);
}

void UIMesh::AddPixelQuad(const Rect& r, int pw, int ph, const Rect& uv, const Image* image, Color color) {
    if (!toScreen_.axisAligned() || std::abs(toScreen_.a - toScreen_.d) > 1e-4f) {
        AddQuad(r, uv, image, color);
        return;
    }
    Vector2 corner = toScreen_.Apply({r.x, r.yMax()});  // top left on screen
    float x0 = std::round(corner.x), y1 = std::round(corner.y);
    // When the bitmap was rasterised at the shown size, keep it pixel for pixel.
    float w = r.width * toScreen_.a, h = r.height * toScreen_.d;
    if (std::abs(w - pw) < 1.5f && std::abs(h - ph) < 1.5f) {
        w = static_cast<float>(pw);
        h = static_cast<float>(ph);
    }
    Affine2D keep = toScreen_;
    toScreen_ = Affine2D{};
    AddQuad({x0, y1 - h, w, h}, uv, image, color);
    toScreen_ = keep;
}

void UIMesh::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uvA, Vector2 uvB, Vector2 uvC, const Image* image,
                         Color color) {
    if (color.a <= 0) return;
    DrawBatch2D& batch = BatchFor(image);
    Push(batch, toScreen_.Apply(a), uvA, color);
    Push(batch, toScreen_.Apply(b), uvB, color);
    Push(batch, toScreen_.Apply(c), uvC, color);
}

}  // namespace engine
