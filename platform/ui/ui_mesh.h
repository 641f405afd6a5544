// Turns an element's local-unit geometry into screen-space triangles in a
// draw list, starting a new batch only when the picture changes, so a
// screen of widgets becomes few batches.
#pragma once

#include "platform/core/color.h"
#include "platform/render/draw_list_2d.h"
#include "platform/ui/affine2d.h"

namespace engine {

class UIMesh {
public:
    explicit UIMesh(DrawList2D& out) : out_(out) {}

    void SetTransform(const Affine2D& toScreen) { toScreen_ = toScreen; }
    const Affine2D& transform() const { return toScreen_; }
    // A screen rectangle outside of which nothing is drawn (a RectMask);
    // triangles across its edge are cut along it.
    void SetClip(const Rect& screenRect) {
        clip_ = screenRect;
        clipped_ = true;
    }
    void ClearClip() { clipped_ = false; }

    // A rectangle in local units with its picture area (u, v in [0, 1],
    // v = 0 at the picture's top). A null image draws plain colour.
    void AddQuad(const Rect& r, const Rect& uv, const Image* image, Color color);
    // A glyph: with an axis-aligned transform its corner lands on a whole
    // pixel and it keeps the bitmap's exact pixel size, so text stays sharp.
    void AddPixelQuad(const Rect& r, int pixelWidth, int pixelHeight, const Rect& uv, const Image* image, Color color);
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uvA, Vector2 uvB, Vector2 uvC, const Image* image,
                     Color color);

private:
    DrawBatch2D& BatchFor(const Image* image);
    void Push(DrawBatch2D& b, Vector2 screen, Vector2 uv, Color c);
    // One screen-space triangle, cut to the clip rectangle when there is one.
    void Emit(DrawBatch2D& b, const Vertex2D (&tri)[3]);

    DrawList2D& out_;
    Affine2D toScreen_;
    Rect clip_;
    bool clipped_ = false;
    Vertex2D pending_[3];  // the clipped triangle being gathered
    int pendingCount_ = 0;
};

}  // namespace engine
