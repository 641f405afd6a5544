#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/raster.h"

using namespace engine;
namespace S = engine::Shapes;

namespace {

// The same shape, its distance kept within a pixel of the outline: the
// fill can then settle no pixel ahead and must ask the shape about every
// one, which is the plain definition of the picture.
Shape AskedEverywhere(Shape s, float scale) {
    return [s = std::move(s), px = 1.0f / scale](Vector2 p) { return std::clamp(s(p), -px, px); };
}

struct Case {
    std::string name;
    Shape shape;
};

std::vector<Case> Cases() {
    Shape star =
        S::Polygon({{32, 4}, {40, 24}, {60, 26}, {44, 38}, {50, 60}, {32, 48}, {14, 60}, {20, 38}, {4, 26}, {24, 24}});
    return {
        {"circle", S::Circle({30, 34}, 20)},
        {"ellipse", S::Ellipse({32, 32}, {28, 12})},
        {"rounded box", S::RoundedBox({6, 10}, {58, 50}, 9)},
        {"segment", S::Segment({8, 56}, {56, 6}, 3)},
        {"concave polygon", star},
        {"ring", S::Ring({32, 32}, 20, 4)},
        {"arc", S::Arc({32, 32}, 22, 3, 200, 340)},
        {"union", S::Union(S::Circle({20, 20}, 12), S::RoundedBox({30, 30}, {62, 62}, 4))},
        {"subtract", S::Subtract(S::Circle({32, 32}, 28), S::Circle({40, 28}, 14))},
        {"intersect", S::Intersect(star, S::Circle({32, 40}, 18))},
        {"inflate", S::Inflate(S::Segment({10, 10}, {54, 54}, 1), 5)},
        {"off the picture", S::Circle({-40, 30}, 10)},
    };
}

TEST(RasterFill, SettlingPixelsAheadGivesThePictureOfAskingEveryPixel) {
    const Color gradientTop = Color::Bytes(255, 120, 170), gradientBottom = Color::Bytes(90, 40, 200);
    for (const Case& c : Cases())
        for (float scale : {1.0f, 2.5f, 5.3f}) {
            SCOPED_TRACE(c.name + " at scale " + std::to_string(scale));
            Raster fast(64, 64, scale), plain(64, 64, scale);
            for (Raster* r : {&fast, &plain}) r->Fill(S::RoundedBox({0, 0}, {64, 64}, 6), Color(1, 1, 1, 0.5f));
            fast.FillVertical(c.shape, gradientTop, gradientBottom, 0, 64);
            plain.FillVertical(AskedEverywhere(c.shape, scale), gradientTop, gradientBottom, 0, 64);
            EXPECT_EQ(fast.TakeImage()->rgba, plain.TakeImage()->rgba);
        }
}

// A picture shown stretched is painted at the pixels it covers along each
// axis, and its outline is as smooth as that of the stretched design drawn
// at one scale: a box with edges between pixels, 4 × wider and 1.5 × taller.
// Along the edges the two agree to a level; within a pixel of a corner,
// where the distance has a kink, to an eighth of full coverage.
TEST(RasterFill, AStretchedPictureLooksLikeTheStretchedDesign) {
    Raster stretched(64, 32, 4.0f, 1.5f), wide(256, 48, 1.0f);
    stretched.Fill(S::RoundedBox({3.3f, 5.6f}, {60.2f, 28.7f}, 0), Color::white());
    wide.Fill(S::RoundedBox({3.3f * 4, 5.6f * 1.5f}, {60.2f * 4, 28.7f * 1.5f}, 0), Color::white());
    auto a = stretched.TakeImage(), b = wide.TakeImage();
    ASSERT_EQ(a->width, 256);
    ASSERT_EQ(a->height, 48);
    ASSERT_EQ(a->rgba.size(), b->rgba.size());
    int worst = 0;
    for (size_t i = 3; i < a->rgba.size(); i += 4) worst = std::max(worst, std::abs(a->rgba[i] - b->rgba[i]));
    EXPECT_LE(worst, 32) << "largest difference in coverage, in levels of 255";
    int offByMore = 0;
    for (size_t i = 3; i < a->rgba.size(); i += 4) offByMore += std::abs(a->rgba[i] - b->rgba[i]) > 1;
    EXPECT_LE(offByMore, 4) << "pixels that differ by more than a level: the four next to corners";
}

}  // namespace
