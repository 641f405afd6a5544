#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;
using namespace testing_ui;

namespace {

// Screen centre is (270, 480); one reference unit is 0.5 px.
TEST(HitTesting, FollowsHierarchyScalingAndVisibility) {
    UIFixture f;
    GameObject* panel = f.Element("panel", nullptr, {0, 0}, {400, 400});          // 200 × 200 px
    GameObject* button = f.Element("button", panel, {100, 0}, {100, 100});       // right half of the panel
    GameObject* hidden = f.Element("hidden", panel, {-100, 0}, {100, 100});
    hidden->SetActive(false);
    GameObject* glass = f.Element("glass", panel, {0, 150}, {400, 100});          // drawn last, near the top
    glass->GetComponent<UIImage>()->raycastTarget = false;
    GameObject* scaled = f.Element("scaled", nullptr, {0, -600}, {100, 100});     // 50 px, doubled to 100 px
    scaled->transform()->localScale = {2, 2, 1};

    struct Case {
        Vector2 screen;
        GameObject* expected;
        const char* why;
    };
    const Case cases[] = {
        {{270, 480}, panel, "the panel's middle"},
        {{320, 480}, button, "a child draws over its parent"},
        {{344, 480}, button, "the child's right edge, 25 px from its centre"},
        {{346, 480}, panel, "just past the child"},
        {{220, 480}, panel, "a hidden child is not there"},
        {{270, 555}, panel, "a graphic that takes no pointers lets them through"},
        {{371, 480}, nullptr, "past the panel"},
        {{270 + 45, 180}, scaled, "inside the doubled element"},
        {{270 + 55, 180}, nullptr, "outside even doubled"},
        {{270 + 20, 180}, scaled, "inside it"},
    };
    for (const Case& c : cases) EXPECT_EQ(f.events.RaycastTop(c.screen), c.expected) << c.why;

    // Hiding the panel takes its whole subtree out.
    panel->SetActive(false);
    EXPECT_EQ(f.events.RaycastTop({320, 480}), nullptr);
}

TEST(HitTesting, ScalesWithTheScreenWidth) {
    struct Case {
        int w, h;
        Vector2 inside, outside;
    };
    // A 200 × 100 unit element at the top edge, 100 units down.
    const Case cases[] = {
        {540, 960, {270 + 49, 960 - 50 - 24}, {270 + 51, 960 - 50}},
        {1080, 1920, {540 + 99, 1920 - 100 - 49}, {540 + 101, 1920 - 100}},
        {720, 1280, {360 + 66, 1280 - 66 - 32}, {360 + 68, 1280 - 66}},
    };
    for (const Case& c : cases) {
        UIFixture f(c.w, c.h);
        GameObject* o = f.world.CreateObject("top", f.canvasObject->transform());
        o->AddComponent<RectTransform>()->AnchorAt({0.5f, 1}, {0, -100}, {200, 100});
        o->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        o->AddComponent<UIImage>();
        EXPECT_EQ(f.events.RaycastTop(c.inside), o) << c.w << "x" << c.h;
        EXPECT_EQ(f.events.RaycastTop(c.outside), nullptr) << c.w << "x" << c.h;
    }
}

TEST(Layout, AnchoredPositionAndLocalPositionStayInStep) {
    UIFixture f;
    GameObject* bar = f.Element("bar", nullptr, {0, 0}, {1000, 100}, false);
    GameObject* page = f.world.CreateObject("page", bar->transform());
    auto* rt = page->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0.5f};  // the bar's left edge
    rt->SetAnchoredPosition({50, 0});
    f.canvas->Layout(540, 960);
    // The left edge is 500 units left of the bar's centre.
    EXPECT_NEAR(page->transform()->localPosition.x, -450, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3);
    // Moving the Transform moves the anchored position with it...
    page->transform()->localPosition.x = -300;
    EXPECT_NEAR(rt->anchoredPosition().x, 200, 1e-3);
    f.canvas->Layout(540, 960);
    EXPECT_NEAR(page->transform()->localPosition.x, -300, 1e-3);
    // ...and a resized parent keeps the anchored position.
    bar->GetComponent<RectTransform>()->sizeDelta = {600, 100};
    f.canvas->Layout(540, 960);
    EXPECT_NEAR(page->transform()->localPosition.x, -100, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().x, 200, 1e-3);
}

TEST(Layout, ScalerMatchesWidthOrHeight) {
    CanvasScaler s;
    EXPECT_FLOAT_EQ(s.ScaleFactor(540, 960), 0.5f);
    EXPECT_FLOAT_EQ(s.ScaleFactor(540, 1500), 0.5f);  // a taller phone keeps the width
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.ScaleFactor(540, 1920), 1.0f);
    s.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s.ScaleFactor(540, 3840), 1.0f, 1e-5);  // geometric mean of 0.5 and 2
}

}  // namespace
