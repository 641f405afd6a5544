/*
 * Turns quads and triangles in local units into screen-space vertices appended to the draw list's
 * batches. An Add call transforms its corners by toScreen_, picks the batch through BatchFor and
 * hands the vertices to Push. Without a clip they go straight into the batch; with one, Push
 * gathers three in pending_ and Emit cuts that triangle to the rectangle. Add calls push whole
 * triangles, so pendingCount_ is back at 0 when one returns.
 */
#include "platform/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The clamp comes first because a value outside 0 to 255 would wrap in the cast; 0.5 gives 127.5,
// rounded to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Vertex2D Make(Vector2 s, Vector2 uv, Color c) { return {s.x, s.y, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

uint8_t Mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

// Position, picture coordinates and colour move by the same t, so a cut piece shows the same part
// of the picture as before the cut.
Vertex2D Between(const Vertex2D& a, const Vertex2D& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
            Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Sutherland–Hodgman against one edge: keeps the side where `inside` ≥ 0.
template <class Inside>
std::vector<Vertex2D> CutAlong(const std::vector<Vertex2D>& poly, Inside inside) {
    std::vector<Vertex2D> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex2D& a = poly[i];
        const Vertex2D& b = poly[(i + 1) % poly.size()];
        float da = inside(a), db = inside(b);
        if (da >= 0) out.push_back(a);
        // The two distances differ in sign here, so the divisor is never zero: da = 3 and db = -1
        // cut at t = 0.75.
        if ((da >= 0) != (db >= 0)) out.push_back(Between(a, b, da / (da - db)));
    }
    return out;
}

}  // namespace

DrawBatch2D& UIMesh::BatchFor(const Image* image) {
    // Only the last batch is compared, which keeps the drawing order: pictures A, B, A make three
    // batches.
    if (out_.batches.empty() || out_.batches.back().image != image) {
        out_.batches.emplace_back();
        out_.batches.back().image = image;
    }
    return out_.batches.back();
}

void UIMesh::Push(DrawBatch2D& b, Vector2 s, Vector2 uv, Color c) {
    if (!clipped_) {
        b.vertices.push_back(Make(s, uv, c));
        return;
    }
    // Clipped geometry is gathered a triangle at a time.
    pending_[pendingCount_++] = Make(s, uv, c);
    if (pendingCount_ == 3) {
        pendingCount_ = 0;
        Emit(b, pending_);
    }
}

void UIMesh::Emit(DrawBatch2D& b, const Vertex2D (&tri)[3]) {
    const Rect& r = clip_;
    auto in = [&](const Vertex2D& v) { return v.x >= r.x && v.x <= r.xMax() && v.y >= r.y && v.y <= r.yMax(); };
    if (in(tri[0]) && in(tri[1]) && in(tri[2])) {
        b.vertices.insert(b.vertices.end(), tri, tri + 3);
        return;
    }
    // Each cut works on the result of the one before. One corner beyond one edge leaves four
    // points, fanned below into two triangles; a triangle wholly outside leaves none, and the fan
    // adds nothing.
    std::vector<Vertex2D> poly(tri, tri + 3);
    poly = CutAlong(poly, [&](const Vertex2D& v) { return v.x - r.x; });
    poly = CutAlong(poly, [&](const Vertex2D& v) { return r.xMax() - v.x; });
    poly = CutAlong(poly, [&](const Vertex2D& v) { return v.y - r.y; });
    poly = CutAlong(poly, [&](const Vertex2D& v) { return r.yMax() - v.y; });
    for (size_t i = 2; i < poly.size(); ++i) {
        b.vertices.push_back(poly[0]);
        b.vertices.push_back(poly[i - 1]);
        b.vertices.push_back(poly[i]);
    }
}

void UIMesh::AddQuad(const Rect& r, const Rect& uv, const Image* image, Color color) {
    // Returning before BatchFor keeps an invisible quad from starting a batch.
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
    // A 12-pixel bitmap shown 12.8 wide is drawn 12 wide; shown 14 wide, it keeps its scaled size.
    if (std::abs(w - pw) < 1.5f && std::abs(h - ph) < 1.5f) {
        w = static_cast<float>(pw);
        h = static_cast<float>(ph);
    }
    // The rectangle below is already in screen pixels, so a default transform stands in during
    // AddQuad; the element's own must return for the geometry that follows.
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
