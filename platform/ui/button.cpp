/*
 * Turns pointer callbacks into two flags, pressed_ and inside_, and derives the target graphic's
 * tint from them after each change. Disabled colour wins over pressed, and pressed needs both
 * flags. Enabling, disabling, destroying and the destructor keep the registry entry in step
 * through listed_.
 */
#include "platform/ui/button.h"

#include "platform/ui/ui_registry.h"

namespace engine {

UIRegistry& UIRegistry::Get() {
    static UIRegistry r;
    return r;
}

Button::~Button() { UIRegistry::Get().buttons.Set(this, listed_, false); }
void Button::OnEnable() { UIRegistry::Get().buttons.Set(this, listed_, true); }
void Button::OnDestroy() { UIRegistry::Get().buttons.Set(this, listed_, false); }

Graphic* Button::Target() { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

void Button::Refresh() {
    Graphic* g = Target();
    if (!g) return;
    g->tint = !interactable ? disabledColor : isPressed() ? pressedColor : normalColor;
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable) return;
    pressed_ = true;
    inside_ = true;
    Refresh();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    Refresh();
}

// Both conditions are tested again here because a handler that ran since the press may have
// changed them.
void Button::OnPointerClick(PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    Refresh();
}

// pressed_ is kept, so sliding back in while still held shows the pressed colour again.
void Button::OnPointerExit(PointerEventData&) {
    inside_ = false;
    Refresh();
}

void Button::OnDisable() {
    UIRegistry::Get().buttons.Set(this, listed_, false);
    pressed_ = inside_ = false;
    Refresh();
}

// Keeps the disabled look in step when the game flips `interactable`.
void Button::Update() { Refresh(); }

}  // namespace engine
