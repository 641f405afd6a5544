// A one-line text field. A tap focuses it; typed text (handed over by the
// platform through the event system) is appended at the caret up to the
// character limit (counted in characters, not bytes); Enter or a tap
// elsewhere ends the edit and calls onEndEdit with the text. Control
// characters are dropped. The text shows in `textComponent`, the
// `placeholder` object while the field is empty.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace engine {

class InputField : public Component,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    Text* textComponent = nullptr;
    GameObject* placeholder = nullptr;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<> onSelect;  // the field took focus, before any typing

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) without calling the listeners of an edit's end.
    void SetText(const std::string& value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnTextKey(TextKey key) override;
    bool wantsText() const override { return focused_; }
    void Update() override;
    void OnDisable() override;

private:
    void Show();
    std::string text_;
    int caret_ = 0;  // in characters
    bool focused_ = false;
};

}  // namespace engine
