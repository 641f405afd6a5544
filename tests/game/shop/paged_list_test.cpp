// The paged list's swipe and the button groups' states.
#include "game/shop/buttons_group_controller.h"
#include "game/shop/page_section.h"
#include "game/shop/page_swiper.h"
#include "platform/core/screen.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "tests/game/game_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Tests two shop widgets: a row of pages turned by swiping, with a dot for each page, and a group
// of buttons that share one selection rule. The swipe tests put the row on a page, feed it a
// made-up drag and check page number, dot and resting place at once, then the row's real position
// after the easing. The button tests send clicks and hovers through the clickable objects and read
// the states back from the group. Pages count from 1 but dots from 0, so page 3 is dot 2.
struct SwipeCase {
    const char* name;
    int page, total;
    float leftFraction;  // of the page width, positive: the finger went left
    int expectedPage;
};

struct PageSwiperTest : GameTest {
    PageSwiperTest() {
        engine::Screen::SetSize(540, 960);  // half the reference: a unit is half a pixel
        engine::GameObject* canvas = world.CreateObject("Canvas");
        scaler = canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject* dots = world.CreateObject("Dots", canvas->transform());
        sections = dots->AddComponent<PageSectionControl>();
        // A dot is built under whatever parent is passed in, with its two looks as child objects;
        // MarkedDot reads the `selected` one.
        sections->pageSectionTemplate = engine::Prefab("Dot", [](engine::Transform* parent) {
            engine::GameObject* o = engine::World::Current().CreateObject("Dot", parent);
            auto* s = o->AddComponent<PageSection>();
            s->selected = engine::World::Current().CreateObject("On", o->transform());
            s->unselected = engine::World::Current().CreateObject("Off", o->transform());
            return o;
        });
        engine::GameObject* list = world.CreateObject("List", canvas->transform());
        // Starting away from zero shows that pages are measured from the row's own place: page n
        // rests at x = 100 - 1080 * (n - 1).
        list->transform()->localPosition = {100, 50, 0};
        swiper = list->AddComponent<PageSwiper>();
        swiper->canvasScaler = scaler;
        swiper->pageSectionControl = sections;
        // This frame lets the swiper take up its starting place before a test drags it or moves
        // `panelLocation`.
        Frames(1);
    }
    // A drag that ends `fraction` of a page width to the left of its press.
    void Swipe(float fraction) {
        engine::PointerEventData e;
        e.pressPosition = {400, 300};
        // A page is 1080 units, or 540 pixels here. A fraction of 0.25 is therefore 135 pixels,
        // and the finger ends at x = 265; a negative fraction ends to the right of the press.
        e.position = {400 - fraction * 1080 * 0.5f, 300};  // pixels on the half-size screen
        swiper->OnDrag(e);
        swiper->OnEndDrag(e);
    }
    // Gives the index of the marked dot only if exactly one is marked. With none or several it
    // gives -2, which matches no expected index.
    int MarkedDot() const {
        int marked = -1, count = 0;
        for (size_t i = 0; i < sections->pageSections.size(); ++i)
            if (sections->pageSections[i]->selected->activeSelf()) marked = static_cast<int>(i), ++count;
        return count == 1 ? marked : -2;
    }
    float X() const { return swiper->transform()->localPosition.x; }

    engine::CanvasScaler* scaler = nullptr;
    PageSectionControl* sections = nullptr;
    PageSwiper* swiper = nullptr;
};

struct SwipeTest : PageSwiperTest, ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, SnapsPastTheThresholdAndEasesBackOtherwise) {
    const SwipeCase& c = GetParam();
    // The dots must exist before the swipe, since the turn has to mark one of them.
    sections->CreateSection(c.total);
    swiper->totalPages = c.total;
    swiper->currentPage = c.page;
    // The page is set by hand, so the resting place has to be moved along with it; for page 3 that
    // is 100 - 2160 = -2060.
    swiper->panelLocation.x = 100 - 1080.0f * (c.page - 1);
    Swipe(c.leftFraction);
    // Page, dot and `panelLocation` change as soon as the drag ends; only the transform takes time
    // to get there.
    EXPECT_EQ(swiper->currentPage, c.expectedPage);
    EXPECT_EQ(MarkedDot(), c.expectedPage - 1);
    const float rest = 100 - 1080.0f * (c.expectedPage - 1);
    EXPECT_FLOAT_EQ(swiper->panelLocation.x, rest);
    Seconds(0.6);  // the eased move takes `easing` = 0.5 s and ends exactly there
    EXPECT_FLOAT_EQ(X(), rest);
}

// Staying at 0.15 and turning at 0.2 and 0.25 puts the threshold at 0.2, with the value itself
// counting as a turn. The drags of -0.5 on the first page and 0.6 on the last are well past it and
// ease back only because there is no page on that side.
INSTANTIATE_TEST_SUITE_P(Drags, SwipeTest,
                         ::testing::Values(SwipeCase{"ShortLeftEasesBack", 1, 3, 0.15f, 1},
                                           SwipeCase{"LeftPastTheThresholdTurns", 1, 3, 0.25f, 2},
                                           SwipeCase{"AtTheThresholdTurns", 2, 3, 0.2f, 3},
                                           SwipeCase{"RightOnTheFirstPageEasesBack", 1, 3, -0.5f, 1},
                                           SwipeCase{"LeftOnTheLastPageEasesBack", 3, 3, 0.6f, 3},
                                           SwipeCase{"RightTurnsBack", 3, 3, -0.3f, 2},
                                           SwipeCase{"ShortRightEasesBack", 2, 3, -0.1f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSwiperTest, TheRowFollowsTheFingerInReferenceUnits) {
    engine::PointerEventData e;
    e.pressPosition = {400, 300};
    e.position = {350, 320};  // 50 pixels left: 100 units on this screen
    // There is no OnEndDrag, so the row stays under the finger: 100 - 100 = 0. The 20 pixels of
    // vertical movement must not reach y, which stays at 50.
    swiper->OnDrag(e);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(swiper->transform()->localPosition.y, 50);
}

TEST_F(PageSwiperTest, ResetLocationEasesBackToTheFirstPage) {
    sections->CreateSection(3);
    swiper->totalPages = 3;
    Swipe(0.5f);
    // The second swipe comes while the row is still easing from the first. Both must count, taking
    // the page from 1 to 3.
    Swipe(0.5f);
    Seconds(0.6);
    ASSERT_EQ(swiper->currentPage, 3);
    swiper->ResetLocation();
    // The dot jumps back at once, while the row needs the following 0.6 seconds to arrive.
    EXPECT_EQ(MarkedDot(), 0);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_EQ(swiper->currentPage, 1);
}

struct ButtonGroupTest : GameTest {
    // Buttons are created as children before the controller is added, and the flags are set before
    // the frame runs, so the group starts with its buttons and rules in place. `clickables` keeps
    // growing over calls, so Click's index matches the button number only for the first group a
    // test makes.
    ButtonsGroupController* Group(int buttons, bool exclusive, bool enforce, bool first = false) {
        engine::GameObject* parent = world.CreateObject("Group");
        for (int i = 0; i < buttons; ++i) {
            engine::GameObject* b = world.CreateObject("Button" + std::to_string(i), parent->transform());
            b->AddComponent<engine::UIImage>();
            clickables.push_back(b->AddComponent<ClickableObject>());
        }
        auto* g = parent->AddComponent<ButtonsGroupController>();
        g->bIsExclusive = exclusive;
        g->bEnforceOneActive = enforce;
        g->bFirstButtonActive = first;
        // Both sprites are left unpainted, because the tests only compare which of the two a
        // button carries.
        g->activeSprite = engine::Sprite::Painted(10, 10, [](engine::Raster&) {});
        g->deActiveSprite = engine::Sprite::Painted(10, 10, [](engine::Raster&) {});
        Frames(1);
        return g;
    }
    void Click(int i) {
        engine::PointerEventData e;
        clickables[i]->OnPointerClick(e);
    }
    std::vector<ClickableObject*> clickables;
};

TEST_F(ButtonGroupTest, ExclusiveWithOneEnforcedKeepsExactlyOneActive) {
    ButtonsGroupController* g = Group(3, true, true);
    // Nothing has been clicked and no first button was asked for; enforcing one active is enough
    // to turn button 0 on.
    EXPECT_EQ(g->GetListActiveButtons(), (std::vector<bool>{true, false, false}));
    Click(0);  // the only active one: refused
    EXPECT_EQ(g->GetListActiveButtons(), (std::vector<bool>{true, false, false}));
    // Turning button 2 on switches button 0 off in the same click, so the enforced one is never
    // missing.
    Click(2);
    EXPECT_EQ(g->GetListActiveButtons(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(clickables[2]->gameObject()->GetComponent<engine::UIImage>()->sprite, g->activeSprite);
    EXPECT_EQ(clickables[0]->gameObject()->GetComponent<engine::UIImage>()->sprite, g->deActiveSprite);
}

TEST_F(ButtonGroupTest, NotExclusiveTogglesEachButtonOnItsOwn) {
    ButtonsGroupController* g = Group(3, false, false);
    Click(0);
    Click(2);
    EXPECT_EQ(g->GetNumberActive(), 2);
    // A second click turns button 0 off without touching button 2.
    Click(0);
    EXPECT_EQ(g->GetListActiveButtons(), (std::vector<bool>{false, false, true}));
}

TEST_F(ButtonGroupTest, HoverChangesIdleButtonsOnlyAndNeverThePicture) {
    // The first button is made active by its own flag here, with no enforcement, which gives one
    // active and one idle button to hover over.
    ButtonsGroupController* g = Group(2, true, false, true);
    engine::PointerEventData e;
    for (ClickableObject* c : clickables) c->OnPointerEnter(e);
    // The pointer entered both buttons, but the active one keeps its state and only the idle one
    // becomes Hover.
    EXPECT_EQ(g->statuses(), (std::vector<ButtonStatus>{ButtonStatus::Active, ButtonStatus::Hover}));
    EXPECT_EQ(clickables[1]->gameObject()->GetComponent<engine::UIImage>()->sprite, g->deActiveSprite);
    for (ClickableObject* c : clickables) c->OnPointerExit(e);
    EXPECT_EQ(g->statuses(), (std::vector<ButtonStatus>{ButtonStatus::Active, ButtonStatus::Idle}));
}

TEST_F(ButtonGroupTest, AnIdOutsideTheGroupIsRefusedWithALogLine) {
    ButtonsGroupController* g = Group(2, true, false);
    g->NotifySelection(5);
    g->NotifyHovering(-1);
    // With nothing enforced the group starts with no active button, so 0 means the selection of 5
    // changed nothing.
    EXPECT_EQ(g->GetNumberActive(), 0);
    // The hovering call came second, so the last line of the log is the one about -1.
    EXPECT_EQ(LogLines().back(), "ButtonsGroupController: no button -1");
}

}  // namespace
