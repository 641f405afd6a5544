// Anti-aliased vector drawing into a CPU picture, for the UI art made in
// code. Shapes are signed distance functions in the picture's design units
// (y down, origin top left); the raster draws them at `scale` pixels per
// unit, so one design renders crisp at any size. A picture shown stretched
// is drawn with a scale per axis, at the pixels it covers either way.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

// Negative inside, positive outside, in design units.
using Shape = std::function<float(Vector2)>;

namespace Shapes {
Shape Circle(Vector2 centre, float radius);
Shape Ellipse(Vector2 centre, Vector2 radii);
Shape RoundedBox(Vector2 min, Vector2 max, float radius);
Shape Segment(Vector2 a, Vector2 b, float halfWidth);  // a stroke with round caps
Shape Polygon(std::vector<Vector2> points);            // any simple polygon
Shape Ring(Vector2 centre, float radius, float halfWidth);
// Part of a ring between two angles (degrees, 0 = right, clockwise on screen).
Shape Arc(Vector2 centre, float radius, float halfWidth, float fromDeg, float toDeg);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape cut);
Shape Intersect(Shape a, Shape b);
Shape Inflate(Shape a, float by);  // grows (or with a negative value shrinks) the outline
}  // namespace Shapes

class Raster {
public:
    Raster(float width, float height, float scale) : Raster(width, height, scale, scale) {}
    Raster(float width, float height, float scaleX, float scaleY);

    float width() const { return width_; }
    float height() const { return height_; }

    void Fill(const Shape& shape, Color color);
    // Colour chosen per point (gradients).
    void Fill(const Shape& shape, const std::function<Color(Vector2)>& color);
    // A vertical gradient from `top` to `bottom` over the shape's own box [y0, y1].
    void FillVertical(const Shape& shape, Color top, Color bottom, float y0, float y1);

    // The finished picture, straight (not premultiplied) alpha, first row at the top.
    std::shared_ptr<Image> TakeImage();

private:
    void Blend(int x, int y, Color c, float coverage);

    float width_, height_, scaleX_, scaleY_;
    int pw_, ph_;
    std::vector<float> rgba_;  // linear accumulation, straight alpha
};

}  // namespace engine
