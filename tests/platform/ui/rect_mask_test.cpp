// The clipping mask: what its children draw is cut to its rectangle, a
// pointer outside it reaches none of them, and the pixels-to-units helper.
#include "platform/ui/rect_mask.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

using namespace engine;
using testing_ui::UIFixture;

namespace {

// The screen bounds of every vertex drawn.
Rect Bounds(const DrawList2D& list) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& b : list.batches)
        for (const Vertex2D& v : b.vertices) {
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

float Area(const DrawList2D& list) {
    float area = 0;
    for (const auto& b : list.batches)
        for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
            const Vertex2D &a = b.vertices[i], &c = b.vertices[i + 1], &d = b.vertices[i + 2];
            area += std::fabs((c.x - a.x) * (d.y - a.y) - (d.x - a.x) * (c.y - a.y)) / 2;
        }
    return area;
}

struct MaskTest : UIFixture, ::testing::Test {
    // A window 400 × 200 units at the centre (200 × 100 pixels) and a wide
    // row inside it, 1200 units wide, shifted right by `shift`.
    GameObject* Build(float shift) {
        window = Element("Window", nullptr, {0, 0}, {400, 200}, false);
        window->AddComponent<RectMask>();
        row = Element("Row", window, {shift, 0}, {1200, 100});
        return row;
    }
    DrawList2D Draw() {
        DrawList2D list;
        canvas->BuildOverlay(list, 540, 960);
        return list;
    }
    GameObject* window = nullptr;
    GameObject* row = nullptr;
};

TEST_F(MaskTest, ChildrenAreCutToTheMaskAlongItsEdges) {
    Build(300);
    DrawList2D list = Draw();
    Rect b = Bounds(list);
    // The window spans x 170..370 and y 430..530 on a 540 × 960 screen; the row is 50 pixels tall.
    EXPECT_FLOAT_EQ(b.x, 170);
    EXPECT_FLOAT_EQ(b.xMax(), 370);
    EXPECT_FLOAT_EQ(b.y, 455);
    EXPECT_FLOAT_EQ(b.yMax(), 505);
    EXPECT_NEAR(Area(list), 200 * 50, 0.5f);
}

TEST_F(MaskTest, WhatLiesWhollyOutsideDrawsNothingAndWithoutTheMaskAllOfItDraws) {
    Build(900);  // the row starts past the window's right edge
    EXPECT_NEAR(Area(Draw()), 0, 1e-3f);
    window->GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_NEAR(Area(Draw()), 600 * 50, 0.5f);
}

TEST_F(MaskTest, APointerOutsideTheMaskMissesWhatItHides) {
    Build(0);
    canvas->Layout(540, 960);
    EXPECT_EQ(canvas->Raycast({270, 480})->gameObject(), row);
    EXPECT_EQ(canvas->Raycast({100, 480}), nullptr);  // on the row, outside the window
}

TEST(CanvasScalerUnits, PixelsAreReferenceUnitsAtTheScreensScale) {
    CanvasScaler scaler;
    for (auto [w, h, pixels, units] : {std::tuple{540, 960, 54.0f, 108.0f}, std::tuple{1080, 1920, 54.0f, 54.0f},
                                       std::tuple{2160, 3840, 54.0f, 27.0f}}) {
        Screen::SetSize(w, h);
        EXPECT_FLOAT_EQ(scaler.PixelsToReferenceUnits(pixels), units) << w << "x" << h;
    }
}

}  // namespace
