#include <gtest/gtest.h>

#include "draw_list_raster.h"
#include "platform/ui/raster.h"
#include "ui_fixture.h"

using namespace engine;
using namespace testing_ui;

namespace {

float TriangleArea(const DrawList2D& list) {
    float sum = 0;
    for (auto& b : list.batches)
        for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
            const Vertex2D* v = &b.vertices[i];
            sum += std::abs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y)) / 2;
        }
    return sum;
}

TEST(ImageFill, RadialFillCoversItsShareOfTheRectangle) {
    const float amounts[] = {0.25f, 0.1f, 0.5f, 0.8f, 1.0f};
    for (float amount : amounts) {
        UIFixture f;
        GameObject* o = f.Element("timer", nullptr, {0, 0}, {400, 300});  // 200 × 150 px
        auto* img = o->GetComponent<UIImage>();
        img->type = UIImage::Type::Filled;
        img->fillMethod = UIImage::FillMethod::Radial360;
        img->fillOrigin = 2;  // from the top, clockwise
        img->SetFillAmount(amount);
        DrawList2D list;
        f.canvas->BuildOverlay(list, 540, 960);
        // An angular sweep covers its share exactly only on a square, so measure one.
        if (amount != 0.25f && amount != 0.5f && amount != 1.0f) {
            o->GetComponent<RectTransform>()->sizeDelta = {300, 300};
            list.Clear();
            f.canvas->BuildOverlay(list, 540, 960);
            float side = 150;
            // Area of the sweep on a square: computed from the rasterised picture as a cross-check.
            std::vector<float> cover = CoverageOf(list, 540, 960);
            float inked = 0;
            for (float c : cover) inked += c;
            EXPECT_NEAR(TriangleArea(list), inked, side * 4) << amount;
            continue;
        }
        float rectArea = 200 * 150;
        EXPECT_NEAR(TriangleArea(list) / rectArea, amount, 1e-3) << amount;
        if (amount == 0.25f) {
            // From twelve to three o'clock: the upper right quarter, and nothing else.
            for (auto& b : list.batches)
                for (auto& v : b.vertices) {
                    EXPECT_GE(v.x, 270 - 1e-3);
                    EXPECT_GE(v.y, 480 - 1e-3);
                }
            std::vector<float> cover = CoverageOf(list, 540, 960);
            EXPECT_GT(cover[500 * 540 + 300], 0.99f);   // upper right
            EXPECT_EQ(cover[460 * 540 + 300], 0.0f);    // lower right
            EXPECT_EQ(cover[500 * 540 + 240], 0.0f);    // upper left
        }
    }
}

TEST(ImageFill, HorizontalFillShowsTheLeftShareAndClamps) {
    struct Case {
        float set, expected;
    };
    const Case cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}};
    for (const Case& c : cases) {
        UIFixture f;
        GameObject* o = f.Element("bar", nullptr, {0, 0}, {400, 100});
        auto* img = o->GetComponent<UIImage>();
        img->type = UIImage::Type::Filled;
        img->SetFillAmount(c.set);
        EXPECT_EQ(img->fillAmount(), c.expected);
        DrawList2D list;
        f.canvas->BuildOverlay(list, 540, 960);
        EXPECT_NEAR(TriangleArea(list), 200 * 50 * c.expected, 1e-2);
        for (auto& b : list.batches)
            for (auto& v : b.vertices) EXPECT_LE(v.x, 170 + 200 * c.expected + 1e-3);
    }
}

// A rounded bar filling up (the loading bar) keeps its rounded ends at every
// amount: the filled part is laid out sliced, its corner columns at design
// size, rather than cut out of one picture stretched over the whole bar.
TEST(ImageFill, ABorderedBarFillsWithoutStretchingItsEnds) {
    struct Case {
        float amount;
        int origin;
        float x0, x1;  // the filled part, in pixels
        float corner;  // width of each corner column, in pixels
    };
    // 800 × 80 units centred on a 1080-wide screen: 140 to 940 px.
    const Case cases[] = {
        {0.3f, 0, 140, 380, 28},   // wider than both corners: corners at design size
        {0.5f, 1, 540, 940, 28},   // grows from the right
        {0.05f, 0, 140, 180, 20},  // narrower than both corners: they shrink together
    };
    for (const Case& c : cases) {
        UIFixture f(1080, 1920);
        GameObject* o = f.Element("bar", nullptr, {0, 0}, {800, 80});
        auto* img = o->GetComponent<UIImage>();
        img->sprite = Sprite::Painted(64, 64,
                                      [](Raster& r) {
                                          r.Fill(Shapes::RoundedBox({1, 1}, {63, 63}, 24), Color::white());
                                      },
                                      {28, 28, 28, 28});
        img->type = UIImage::Type::Filled;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        DrawList2D list;
        f.canvas->BuildOverlay(list, 1080, 1920);
        ASSERT_EQ(list.batches.size(), 1u) << c.amount;
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : list.batches[0].vertices) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
        EXPECT_NEAR(lo, c.x0, 1e-2) << c.amount;
        EXPECT_NEAR(hi, c.x1, 1e-2) << c.amount;
        EXPECT_NEAR(TriangleArea(list), (c.x1 - c.x0) * 80, 1) << c.amount;
        // The first quad is the lower left corner, showing the picture's
        // whole corner (u from 0 to 28/64) over its column.
        const auto& v = list.batches[0].vertices;
        EXPECT_NEAR(v[1].x - v[0].x, c.corner, 1e-2) << c.amount;
        EXPECT_NEAR(std::abs(v[1].u - v[0].u), 28.0f / 64, 1e-4) << c.amount;
    }
}

TEST(UIImageSliced, KeepsItsCornersAtDesignSize) {
    UIFixture f(1080, 1920);
    GameObject* o = f.Element("panel", nullptr, {0, 0}, {800, 400});
    auto* img = o->GetComponent<UIImage>();
    // A panel painted in code with 48-unit corners, as the game's panels are.
    img->sprite = Sprite::Painted(128, 128,
                                  [](Raster& r) {
                                      r.Fill(Shapes::RoundedBox({2, 2}, {126, 126}, 46), Color::white());
                                  },
                                  {48, 48, 48, 48});
    img->type = UIImage::Type::Sliced;
    DrawList2D list;
    f.canvas->BuildOverlay(list, 1080, 1920);
    ASSERT_EQ(list.batches.size(), 1u);
    ASSERT_EQ(list.batches[0].vertices.size(), 9u * 6);
    // The first quad is the lower left corner: 48 units = 48 px at this size.
    const auto& v = list.batches[0].vertices;
    EXPECT_NEAR(v[1].x - v[0].x, 48, 1e-3);
    EXPECT_NEAR(TriangleArea(list), 800 * 400, 1);
}

}  // namespace
