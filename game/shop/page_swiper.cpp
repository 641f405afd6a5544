#include "game/shop/page_swiper.h"

#include <algorithm>
#include <cmath>

#include "game/shop/page_section.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"

namespace game {

void PageSwiper::Start() { TakeRestingPlace(); }

void PageSwiper::TakeRestingPlace() {
    if (placed_) return;
    placed_ = true;
    // The canvas places the row when it lays out; a list first shown this
    // frame has not been laid out yet, and its resting place is where the
    // layout puts it, not where it was made.
    if (auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>())
        canvas->Layout(engine::Screen::width(), engine::Screen::height());
    panelLocation = startPosition = transform()->localPosition;
}

float PageSwiper::PageWidth() const { return canvasScaler ? canvasScaler->referenceResolution.x : 1080.0f; }

float PageSwiper::DragLeft(const engine::PointerEventData& e) const {
    float pixels = e.pressPosition.x - e.position.x;
    return canvasScaler ? canvasScaler->PixelsToReferenceUnits(pixels) : pixels;
}

void PageSwiper::OnDrag(engine::PointerEventData& e) {
    TakeRestingPlace();
    transform()->localPosition = {panelLocation.x - DragLeft(e), panelLocation.y, panelLocation.z};
}

void PageSwiper::OnEndDrag(engine::PointerEventData& e) {
    const float w = PageWidth();
    const float p = DragLeft(e) / w;  // positive: the finger went left
    if (std::fabs(p) >= percentThreshold) {
        engine::Vector3 target = panelLocation;
        if (p > 0 && currentPage < totalPages) {
            currentPage += 1;
            target.x -= w;
        } else if (p < 0 && currentPage > 1) {
            currentPage -= 1;
            target.x += w;
        }
        // A page that does not exist: the target stays this page.
        StartSequence(SmoothMove(transform()->localPosition, target, easing));
        panelLocation = target;
    } else {
        StartSequence(SmoothMove(transform()->localPosition, panelLocation, easing));
    }
    MarkPage(currentPage - 1);
}

engine::Sequence PageSwiper::SmoothMove(engine::Vector3 startpos, engine::Vector3 endpos, float seconds) {
    float t = 0;
    while (t <= 1) {
        // A zero duration lands at once rather than dividing by zero.
        t = seconds > 0 ? t + engine::Time::deltaTime() / seconds : 2.0f;
        float u = std::clamp(t, 0.0f, 1.0f);
        float s = 3 * u * u - 2 * u * u * u;
        transform()->localPosition = startpos + (endpos - startpos) * s;
        co_await engine::NextFrame{};
    }
}

void PageSwiper::ResetLocation() {
    // The shop resets a list as it shows it, before the list's first frame.
    TakeRestingPlace();
    currentPage = 1;
    StartSequence(SmoothMove(transform()->localPosition, startPosition, easing));
    panelLocation = startPosition;
    MarkPage(0);
}

void PageSwiper::MarkPage(int index) {
    if (pageSectionControl) pageSectionControl->SelectSection(index);
}

}  // namespace game
