/*
 * Turns raw pointer samples into widget events and keeps the selection. Each sample is raycast
 * through the canvases from the top, updates hover, and then starts, drags or ends a press. Press
 * state is kept per pointer id between samples, so the targets chosen on the down sample receive
 * the later events even when the pointer has moved off them. Selection is shared by all pointers
 * and decides where text and keys go.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_registry.h"

namespace engine {

namespace {

GameObject* ParentOf(GameObject* o) {
    Transform* p = o->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

bool Live(Component* c) { return !c->destroyed() && c->enabled(); }

// The nearest object from `from` upwards with a live component of kind H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = ParentOf(o))
        for (auto& c : o->components())
            if (Live(c.get()) && ComponentCast<H>(c.get())) return o;
    return nullptr;
}

// Calls every live H on the object; a handler may hide or destroy things meanwhile.
template <class H, class F>
void Execute(GameObject* o, F&& f) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    // Collected before the first call, so a handler that adds or removes components does not
    // disturb the loop over them.
    std::vector<H*> handlers;
    for (auto& c : o->components())
        if (Live(c.get()))
            if (auto* h = ComponentCast<H>(c.get())) handlers.push_back(h);
    for (H* h : handlers) f(*h);
}

}  // namespace

bool EventSystem::Alive(GameObject* o) { return o && !o->destroyed() && o->activeInHierarchy(); }

std::vector<Canvas*> EventSystem::CanvasesTopFirst() const {
    if (!World::HasCurrent()) return {};
    std::vector<Canvas*> list = UIRegistry::Get().canvases.In(World::Current());
    // Creation order first; then higher sorting orders go to the front, and
    // among equals the later canvas (drawn last) is on top.
    std::reverse(list.begin(), list.end());
    // The sort must be stable to keep the reversed order among equals. Canvases A, B and C created
    // with orders 0, 5 and 0 become C, B, A and then B, C, A.
    std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return list;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    for (Canvas* canvas : CanvasesTopFirst()) {
        if (!canvas->enabled()) continue;
        // Raycast uses stored rectangles and maps, so they are brought up to date with the current
        // screen first. The first canvas with a hit ends the search.
        canvas->Layout(Screen::width(), Screen::height());
        if (Graphic* g = canvas->Raycast(screen)) return g->gameObject();
    }
    return nullptr;
}

// Compares the old and new chains of hovered objects, so only the differences get events. Moving
// from one child to its sibling exits the first and enters the second, while their common parent
// hears nothing.
void EventSystem::UpdateHover(PointerState& s, GameObject* hit) {
    std::vector<GameObject*> chain;
    for (GameObject* o = hit; o; o = ParentOf(o)) chain.push_back(o);
    auto contains = [](const std::vector<GameObject*>& v, GameObject* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    for (GameObject* o : s.hoverChain)
        if (!contains(chain, o) && Alive(o)) Execute<IPointerExitHandler>(o, [&](auto& h) { h.OnPointerExit(s.data); });
    std::vector<GameObject*> old = s.hoverChain;
    s.hoverChain = chain;
    // The chain starts at the hit object, so walking it backwards enters parents before children.
    // Exits above run the other way, innermost first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it)) Execute<IPointerEnterHandler>(*it, [&](auto& h) { h.OnPointerEnter(s.data); });
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
    PointerState& s = pointers_[sample.pointerId];
    PointerEventData& e = s.data;
    // A pointer's first sample is its own predecessor, which gives a zero delta rather than a jump
    // from the default position.
    Vector2 previous = s.known ? e.position : sample.position;
    s.known = true;
    e.pointerId = sample.pointerId;
    e.position = sample.position;
    e.delta = sample.position - previous;
    GameObject* hit = RaycastTop(sample.position);
    e.hovered = hit;
    UpdateHover(s, hit);

    if (sample.down) {
        s.pressed = true;
        e.pressPosition = sample.position;
        e.dragging = false;
        // Pressing where nothing can be selected yields null, and that clears the current
        // selection.
        GameObject* selectable = FindHandler<ISelectHandler>(hit);
        if (selectable != selected_) SetSelected(selectable);
        s.clickTarget = FindHandler<IPointerClickHandler>(hit);
        GameObject* press = FindHandler<IPointerDownHandler>(hit);
        // With no down handler, the click target stands in as the pressed object, so it still
        // receives the up event.
        e.pointerPress = press ? press : s.clickTarget;
        e.pointerDrag = FindHandler<IDragHandler>(hit);
        if (press) Execute<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(e); });
    } else if (s.pressed && !(e.delta == Vector2::zero())) {
        // Distance is measured from the press position, not between samples. With a threshold of
        // 10, moving 6 pixels and then 5 more in the same direction starts the drag on the second
        // sample, which delivers both begin and drag.
        if (e.pointerDrag && !e.dragging && Vector2::Distance(sample.position, e.pressPosition) >= dragThreshold) {
            e.dragging = true;
            // A swipe is not a tap: no click follows a drag, and a press that
            // another object's drag took over ends here.
            s.clickTarget = nullptr;
            // An object that handles both press and drag keeps its press, and gets the up event at
            // release.
            if (e.pointerPress && e.pointerPress != e.pointerDrag) {
                Execute<IPointerUpHandler>(e.pointerPress, [&](auto& h) { h.OnPointerUp(e); });
                e.pointerPress = nullptr;
            }
            Execute<IBeginDragHandler>(e.pointerDrag, [&](auto& h) { h.OnBeginDrag(e); });
        }
        if (e.dragging) Execute<IDragHandler>(e.pointerDrag, [&](auto& h) { h.OnDrag(e); });
    }

    // A pointer that is no longer held ends its press even when the release itself was missed.
    bool released = sample.up || (!sample.held && !sample.down);
    if (s.pressed && released) {
        // Release order is up, click, end of drag. The fields are cleared only afterwards, so
        // these handlers can still read dragging, pointerPress and pointerDrag.
        if (e.pointerPress) Execute<IPointerUpHandler>(e.pointerPress, [&](auto& h) { h.OnPointerUp(e); });
        // The click needs the release to resolve to the same handler, not the same graphic:
        // pressing a button's label and releasing on its background still counts.
        if (s.clickTarget && FindHandler<IPointerClickHandler>(hit) == s.clickTarget)
            Execute<IPointerClickHandler>(s.clickTarget, [&](auto& h) { h.OnPointerClick(e); });
        if (e.dragging) Execute<IEndDragHandler>(e.pointerDrag, [&](auto& h) { h.OnEndDrag(e); });
        s.pressed = false;
        e.dragging = false;
        e.pointerPress = nullptr;
        e.pointerDrag = nullptr;
        s.clickTarget = nullptr;
    }
}

void EventSystem::SetSelected(GameObject* object) {
    if (object == selected_) return;
    GameObject* old = selected_;
    // Stored before either callback, so both handlers see the new selection. Selecting the same
    // object again sends nothing.
    selected_ = object;
    if (Alive(old)) Execute<IDeselectHandler>(old, [](auto& h) { h.OnDeselect(); });
    if (Alive(object)) Execute<ISelectHandler>(object, [](auto& h) { h.OnSelect(); });
}

void EventSystem::SendText(const std::string& utf8) {
    if (Alive(selected_)) Execute<ITextInputHandler>(selected_, [&](auto& h) { h.OnTextInput(utf8); });
}

void EventSystem::SendKey(TextKey key) {
    if (Alive(selected_)) Execute<ITextInputHandler>(selected_, [&](auto& h) { h.OnTextKey(key); });
}

bool EventSystem::wantsTextInput() const {
    if (!Alive(selected_)) return false;
    for (auto& c : selected_->components())
        if (auto* h = ComponentCast<ITextInputHandler>(c.get()); h && Live(c.get()) && h->wantsText()) return true;
    return false;
}

// Drops the raw object pointers without sending exit, up or deselect events.
void EventSystem::Reset() {
    pointers_.clear();
    selected_ = nullptr;
}

}  // namespace engine
