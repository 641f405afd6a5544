// A label over a point of the world: it lands where the camera sees the
// point, in the canvas's reference units, and vanishes behind the camera.
#include "platform/ui/world_label.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

TEST(WorldLabel, SitsWhereTheCameraSeesItsPoint) {
    testing_ui::UIFixture f;  // 540 × 960: a reference unit is half a pixel
    GameObject* camObject = f.world.CreateObject("Main Camera");
    camObject->tag = "MainCamera";
    auto* cam = camObject->AddComponent<Camera>();
    GameObject* bride = f.world.CreateObject("Bride");
    GameObject* labelObject = f.Element("FlagNameText", nullptr, {0, 0}, {300, 80});
    auto* label = labelObject->AddComponent<WorldLabel>();
    label->target = bride->transform();
    label->offset = {0, 2, 0};
    auto* rt = labelObject->GetComponent<RectTransform>();

    // Straight ahead: the middle of the screen.
    bride->transform()->localPosition = {0, -2, 10};
    label->Follow();
    EXPECT_TRUE(label->visible());
    EXPECT_NEAR(rt->anchoredPosition().x, 540, 1);
    EXPECT_NEAR(rt->anchoredPosition().y, 960, 1);

    // To the right and up: further right and up on the screen, as the camera projects it.
    bride->transform()->localPosition = {1, 0, 10};
    label->Follow();
    Vector3 seen = cam->WorldToScreenPoint({1, 2, 10});
    EXPECT_NEAR(rt->anchoredPosition().x, seen.x * 2, 1);
    EXPECT_NEAR(rt->anchoredPosition().y, seen.y * 2, 1);
    EXPECT_GT(rt->anchoredPosition().x, 540);
    EXPECT_GT(rt->anchoredPosition().y, 960);

    // The point is in the target's own space: it turns with her.
    bride->transform()->localRotation = Quaternion::Euler(0, 180, 0);
    label->offset = {0.5f, 2, 0};
    label->Follow();
    seen = cam->WorldToScreenPoint({0.5f, 2, 10});
    EXPECT_NEAR(rt->anchoredPosition().x, seen.x * 2, 1);
    EXPECT_LT(rt->anchoredPosition().x, cam->WorldToScreenPoint({1.5f, 2, 10}).x * 2 - 10);  // not unturned
    bride->transform()->localRotation = Quaternion::identity();
    label->offset = {0, 2, 0};

    // Behind the camera: nothing to see, nothing to hit.
    bride->transform()->localPosition = {0, 0, -5};
    label->Follow();
    EXPECT_FALSE(label->visible());
    EXPECT_EQ(labelObject->transform()->localScale.x, 0);
    f.canvas->Layout(540, 960);
    EXPECT_EQ(f.canvas->Raycast({270, 480}), nullptr);
}

// A hint over a far point of the track, near the horizon, keeps under the
// screen's bar while the bar is shown, and follows its point again once the
// bar has gone; a point already lower is left where it is.
TEST(WorldLabel, KeepsUnderAnElementWhileItIsShown) {
    testing_ui::UIFixture f;  // 540 × 960: a reference unit is half a pixel
    GameObject* camObject = f.world.CreateObject("Main Camera");
    camObject->tag = "MainCamera";
    auto* cam = camObject->AddComponent<Camera>();
    // The bar: 120 units tall, its bottom edge 1360 units up (680 px).
    GameObject* bar = f.Element("LevelBar", nullptr, {0, 460}, {800, 120});
    GameObject* point = f.world.CreateObject("Point");
    GameObject* hint = f.Element("Hint", nullptr, {0, 0}, {520, 150});
    auto* label = hint->AddComponent<WorldLabel>();
    label->target = point->transform();
    label->keepBelow = bar->GetComponent<RectTransform>();
    label->keepBelowGap = 20;
    auto* rt = hint->GetComponent<RectTransform>();
    struct Case {
        Vector3 at;
        bool barShown;
        bool pushed;
    };
    const Case cases[] = {{{0, 3, 10}, true, true}, {{0, 3, 10}, false, false}, {{0, -3, 10}, true, false}};
    for (const Case& c : cases) {
        bar->SetActive(c.barShown);
        f.canvas->Layout(540, 960);
        point->transform()->localPosition = c.at;
        label->Follow();
        const float seenY = cam->WorldToScreenPoint(c.at).y * 2;
        // Pivoted at its centre: the top is 75 units over the position.
        if (c.pushed) {
            EXPECT_NEAR(rt->anchoredPosition().y + 75, 1360 - 20, 1) << c.at.y;
        } else {
            EXPECT_NEAR(rt->anchoredPosition().y, seenY, 1) << c.at.y << " " << c.barShown;
        }
    }
}

}  // namespace
