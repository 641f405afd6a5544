/*
 * Keeps an editable string, a caret and a focus flag, and mirrors them onto a Text and a
 * placeholder object. Each edit decodes the UTF-8 text to code points, changes that list at the
 * caret and encodes it back, so the caret must stay between 0 and the number of code points. Typed
 * text and keys take effect only while the field is focused.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {
// U+2028 and U+2029 are the line and paragraph separators, dropped along with newlines because the
// field has one line.
bool IsControl(uint32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029; }
}  // namespace

// Calls no listeners, not even onValueChanged. The caret goes to the end, so it cannot point past
// a shorter text.
void InputField::SetText(const std::string& value) {
    std::vector<uint32_t> cps;
    for (uint32_t cp : DecodeUtf8(value))
        if (!IsControl(cp)) cps.push_back(cp);
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit) cps.resize(characterLimit);
    text_ = EncodeUtf8(cps);
    caret_ = static_cast<int>(cps.size());
    Show();
}

void InputField::ActivateInputField() {
    // Both OnPointerDown and OnSelect lead here; the focused_ test makes onSelect fire once per
    // focus.
    if (!interactable || focused_) return;
    focused_ = true;
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
    Show();
    onSelect.Invoke();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so one that deactivates the field again returns at the
    // test above and onEndEdit is not repeated.
    focused_ = false;
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData&) {
    if (interactable && !focused_) ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_) return;
    std::vector<uint32_t> cps = DecodeUtf8(text_);
    bool changed = false;
    for (uint32_t cp : DecodeUtf8(utf8)) {
        if (IsControl(cp)) continue;
        // Input is cut, not refused: with a limit of 5 and 4 characters held, typing "abc" inserts
        // just the "a".
        if (characterLimit > 0 && static_cast<int>(cps.size()) >= characterLimit) break;
        cps.insert(cps.begin() + caret_, cp);
        ++caret_;
        changed = true;
    }
    if (!changed) return;
    text_ = EncodeUtf8(cps);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::OnTextKey(TextKey key) {
    if (!focused_) return;
    std::vector<uint32_t> cps = DecodeUtf8(text_);
    int n = static_cast<int>(cps.size());
    bool changed = false;
    switch (key) {
        case TextKey::Backspace:
            if (caret_ > 0) {
                cps.erase(cps.begin() + --caret_);
                changed = true;
            }
            break;
        case TextKey::Delete:
            if (caret_ < n) {
                cps.erase(cps.begin() + caret_);
                changed = true;
            }
            break;
        case TextKey::Left: caret_ = std::max(0, caret_ - 1); break;
        case TextKey::Right: caret_ = std::min(n, caret_ + 1); break;
        case TextKey::Home: caret_ = 0; break;
        case TextKey::End: caret_ = n; break;
        // Escape keeps the typed text, as Enter does. DeactivateInputField has already called
        // Show, hence the return.
        case TextKey::Enter:
        case TextKey::Escape: DeactivateInputField(); return;
    }
    if (changed) {
        text_ = EncodeUtf8(cps);
        onValueChanged.Invoke(text_);
    }
    Show();
}

void InputField::Update() {
    if (!textComponent) return;
    // The caret blinks twice a second in real time, so it blinks while the game is paused too.
    bool on = focused_ && std::fmod(Time::realtimeSinceStartup(), 1.0f) < 0.5f;
    textComponent->caretIndex = on ? caret_ : -1;
}

void InputField::OnDisable() {
    // Losing the field ends the edit as a tap elsewhere would.
    DeactivateInputField();
}

void InputField::Show() {
    if (textComponent) {
        textComponent->text = text_;
        textComponent->caretIndex = focused_ ? caret_ : -1;
    }
    if (placeholder) placeholder->SetActive(text_.empty() && !focused_);
}

}  // namespace engine
