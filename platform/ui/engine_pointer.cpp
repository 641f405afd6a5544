/*
 * Connects the engine's input to the UI module by installing two source functions: one returns a
 * single pointer sample, the other passes text and editing keys to the event system.
 */
#include "platform/ui/engine_pointer.h"

#include <utility>

#include "platform/input/input.h"
#include "platform/ui/ui_module.h"

namespace engine {

std::vector<PointerSample> ReadEnginePointer() {
    PointerSample s;
    // Mouse and touch share this id, so the event system keeps one press and hover state for both.
    s.pointerId = 0;
    // The mouse drives the first touch on desktop, so either reads the same finger.
    s.position = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    s.down = Input::GetMouseButtonDown(0);
    s.held = Input::GetMouseButton(0);
    s.up = Input::GetMouseButtonUp(0);
    return {s};
}

void ForwardEngineText(EventSystem& events) {
    // Without a widget that wants text, the frame's typing is not forwarded. Otherwise text goes
    // before keys, so a letter and Return arriving in one frame reach the field in that order.
    if (!events.wantsTextInput()) return;
    const std::string& typed = Input::inputString();
    if (!typed.empty()) events.SendText(typed);
    static constexpr std::pair<KeyCode, TextKey> kKeys[] = {
        {KeyCode::Backspace, TextKey::Backspace}, {KeyCode::Delete, TextKey::Delete}, {KeyCode::Return, TextKey::Enter},
        {KeyCode::Escape, TextKey::Escape},       {KeyCode::Left, TextKey::Left},     {KeyCode::Right, TextKey::Right},
        {KeyCode::Home, TextKey::Home},           {KeyCode::End, TextKey::End}};
    for (auto [key, textKey] : kKeys)
        if (Input::GetKeyDown(key)) events.SendKey(textKey);
}

void UseEngineInput(UIModule& module) {
    module.pointerSource = ReadEnginePointer;
    module.textSource = ForwardEngineText;
}

}  // namespace engine
