/*
 * Sends presses, moves, releases and hovers through the UI fixture and checks which objects hear
 * about them, in what order and at which positions. EventLog implements the pointer and drag
 * handlers and turns each call into an entry, so a test can compare a whole gesture with a list of
 * names. The tests cover the drag threshold, what counts as a click, drags that go to a parent,
 * and hovering over nested elements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/drag_surface.h"
#include "ui_fixture.h"

using namespace engine;
using namespace testing_ui;

namespace {

// Writes down every pointer event it gets, with the position.
class EventLog : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Holds its own copies of the positions, so later changes to the event data do not alter what
    // was noted.
    struct Entry {
        std::string what;
        Vector2 position, pressPosition;
    };
    std::vector<Entry> entries;
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.what);
        return out;
    }
    void Note(const char* what, const PointerEventData& e) { entries.push_back({what, e.position, e.pressPosition}); }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

TEST(PointerEvents, ADragDeliversBeginDragAndEndWithPositions) {
    UIFixture f;
    GameObject* area = f.Element("area", nullptr, {0, 0}, {1000, 1000});  // 500 px square around (270, 480)
    auto* log = area->AddComponent<EventLog>();
    f.Down({200, 480});
    f.Move({205, 480});  // under the 10 px threshold: not a drag yet
    // This is 30 px from the press, so the threshold is passed: the one move brings both "begin"
    // and the first "drag", at the same position.
    f.Move({230, 482});
    f.Move({300, 500});
    f.Up({300, 500});
    // The press itself brings the pointer onto the area, hence "enter" before "down". On release
    // "up" comes before "end".
    EXPECT_EQ(log->Names(), (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "end"}));
    // Finds the nth entry of a name, counting from 0. The count goes down only on a matching name,
    // because && skips the decrement otherwise: at("drag", 1) passes over the first drag and
    // returns the second. With too few matches it returns a blank entry.
    auto at = [&](const char* what, int nth = 0) {
        for (auto& e : log->entries)
            if (e.what == what && nth-- == 0) return e;
        return EventLog::Entry{};
    };
    EXPECT_EQ(at("begin").position, Vector2(230, 482));
    EXPECT_EQ(at("begin").pressPosition, Vector2(200, 480));
    EXPECT_EQ(at("drag", 0).position, Vector2(230, 482));
    EXPECT_EQ(at("drag", 1).position, Vector2(300, 500));
    EXPECT_EQ(at("end").position, Vector2(300, 500));
    EXPECT_EQ(at("end").pressPosition, Vector2(200, 480));
}

TEST(PointerEvents, ClicksNeedDownAndUpOnTheSameObject) {
    UIFixture f;
    GameObject* a = f.Element("a", nullptr, {-200, 0}, {200, 200});  // around x = 220
    GameObject* b = f.Element("b", nullptr, {200, 0}, {200, 200});   // around x = 320
    auto* la = a->AddComponent<EventLog>();
    auto* lb = b->AddComponent<EventLog>();
    f.Tap({220, 480});
    EXPECT_EQ(la->Names(), (std::vector<std::string>{"enter", "down", "up", "click"}));
    // Clears the log but not the hover: the pointer is still over a after the tap, so the next
    // press brings no second "enter".
    la->entries.clear();
    // Pressed on a, released on b: a gets its up, nobody a click.
    f.Down({220, 480});
    // No move is sent in between, so the jump to b is learnt from the release, and a still gets
    // its exit and a full drag before "up".
    f.Up({320, 480});
    EXPECT_EQ(la->Names(), (std::vector<std::string>{"down", "exit", "begin", "drag", "up", "end"}))
        << "moving off is a drag of a, and a drag is never a click";
    // b is entered, but the press and the drag stay with a.
    EXPECT_EQ(lb->Names(), (std::vector<std::string>{"enter"}));
}

TEST(PointerEvents, ADragTakenByAParentCancelsTheButtonsClick) {
    UIFixture f;
    GameObject* list = f.Element("list", nullptr, {0, 0}, {1000, 1000});
    // The list takes drags and the tile on it takes clicks, so one press on the tile may turn into
    // either.
    auto* surface = list->AddComponent<DragSurface>();
    std::vector<Vector2> drags;
    surface->onDrag.AddListener([&](const PointerEventData& e) { drags.push_back(e.position); });
    GameObject* tile = f.Element("tile", list, {0, 0}, {200, 200});
    auto* button = tile->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    f.Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    f.Down({270, 480});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(tile->GetComponent<UIImage>()->tint, button->pressedColor);
    // The tile spans x 220 to 320, so this 30 px swipe ends on the button it began on. Only its
    // having become a drag rules out the click.
    f.Move({240, 480});
    f.Up({240, 480});
    EXPECT_EQ(clicks, 1) << "the swipe went to the list";
    // The release is at the position of the last move and adds no further drag.
    EXPECT_EQ(drags, (std::vector<Vector2>{{240, 480}}));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(tile->GetComponent<UIImage>()->tint, button->normalColor);

    // A tap on a button that is not interactable leaves the count at 1.
    button->interactable = false;
    f.Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST(PointerEvents, EnterAndExitFollowTheHoveredChain) {
    UIFixture f;
    GameObject* parent = f.Element("parent", nullptr, {0, 0}, {400, 400});
    GameObject* child = f.Element("child", parent, {0, 0}, {100, 100});
    auto* lp = parent->AddComponent<EventLog>();
    auto* lc = child->AddComponent<EventLog>();
    f.Hover({200, 480});  // over the parent only
    f.Hover({270, 480});  // over the child, still inside the parent
    f.Hover({500, 480});  // outside both
    // Moving onto the child does not exit the parent, since the parent is still in the hovered
    // chain. It gets one "enter" and one "exit" for the whole path.
    EXPECT_EQ(lp->Names(), (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(lc->Names(), (std::vector<std::string>{"enter", "exit"}));
}

}  // namespace
