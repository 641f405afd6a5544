// A row of pages, each one reference width W apart, that the player leafs
// through by dragging sideways: the row follows the finger, and when the
// drag ends it snaps to the next or previous page if the drag covered
// `percentThreshold` of W, or eases back otherwise. The page dots follow.
#pragma once

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/pointer_events.h"

namespace engine {
class CanvasScaler;
}

namespace game {

class PageSectionControl;

class PageSwiper : public engine::Behaviour, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    engine::CanvasScaler* canvasScaler = nullptr;  // its reference width is one page
    engine::Vector3 panelLocation;                 // where the row rests for the current page
    float percentThreshold = 0.2f;
    float easing = 0.5f;  // seconds of the eased move
    int totalPages = 1;
    int currentPage = 1;  // from 1
    engine::Vector3 startPosition;
    PageSectionControl* pageSectionControl = nullptr;

    void Start() override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    engine::Sequence SmoothMove(engine::Vector3 startpos, engine::Vector3 endpos, float seconds);
    void ResetLocation();  // back to the first page

private:
    float PageWidth() const;
    // How far the finger went left since the press, in reference units: the
    // row moves in the canvas's units, so a drag of the same share of the
    // screen turns the page on every screen size.
    float DragLeft(const engine::PointerEventData& e) const;
    void MarkPage(int index);
    // Takes the resting place of the first page, once: before the first
    // frame, or earlier when the list is used before it.
    void TakeRestingPlace();
    bool placed_ = false;
};

}  // namespace game
