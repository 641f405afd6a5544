/*
 * Compares GrowOutline with a brute-force reference that works out the same growth pixel by pixel.
 * A few generated coverage bitmaps, from a lone pixel to random speckle, go through both functions
 * at four outline widths. The resulting bytes must be equal, with no tolerance.
 */
#include "platform/ui/glyph_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Every pixel against every pixel in reach: the definition itself, as slow
// as it reads.
std::vector<uint8_t> GrowEverywhere(const std::vector<uint8_t>& cover, int w, int h, int outline) {
    std::vector<uint8_t> grown(cover.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            // One pixel beyond the outline is reach enough: the weight falls to zero at a distance
            // of outline + 0.5.
            for (int dy = -outline - 1; dy <= outline + 1; ++dy)
                for (int dx = -outline - 1; dx <= outline + 1; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    // With an outline of 2, a pixel up to 1.5 away counts in full, one at distance
                    // 2 counts half, and one at distance 3 gives -0.5, clamped to 0.
                    float weight = std::clamp(outline + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, cover[sy * w + sx] * weight);
                }
            // The fraction is dropped, not rounded: 255 at half weight is 127.5 and is stored as
            // 127. The exact comparison depends on this.
            grown[y * w + x] = static_cast<uint8_t>(best);
        }
    return grown;
}

struct Shape {
    std::string name;
    int w, h;
    std::vector<uint8_t> cover;
};

std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    auto make = [&](std::string name, int w, int h, auto coverAt) {
        Shape s{std::move(name), w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.cover[y * w + x] = coverAt(x, y);
        shapes.push_back(std::move(s));
    };
    make("single pixel", 9, 9, [](int x, int y) -> uint8_t { return x == 4 && y == 4 ? 255 : 0; });
    // A solid ring with an antialiased rim, like a large "O".
    make("soft ring", 60, 50, [](int x, int y) -> uint8_t {
        float d = std::hypot(x - 30.0f, y - 25.0f);
        float a = std::clamp(std::min(d - 8.0f, 20.0f - d), 0.0f, 1.0f);
        return static_cast<uint8_t>(a * 255);
    });
    // Full pixels touching the bitmap's edges: no neighbours to hide behind.
    make("bar to the edges", 30, 12, [](int, int y) -> uint8_t { return y >= 4 && y < 8 ? 255 : 0; });
    // A fixed seed gives the same speckle on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    make("speckle", 40, 40, [&](int, int) -> uint8_t {
        unsigned r = rng() % 10;
        // About half the pixels are empty, three in ten full and the rest random. The second draw
        // happens only for that last group.
        return r < 5 ? 0 : r < 8 ? 255 : static_cast<uint8_t>(rng() % 256);
    });
    return shapes;
}

TEST(GlyphOutline, MatchesTheDiscGrownAroundEveryPixel) {
    for (const Shape& s : Shapes())
        for (int outline : {1, 2, 4, 7}) {
            SCOPED_TRACE(s.name + ", outline " + std::to_string(outline));
            EXPECT_EQ(GrowOutline(s.cover, s.w, s.h, outline), GrowEverywhere(s.cover, s.w, s.h, outline));
        }
}

}  // namespace
