/*
 * Answers the game's input questions from one shared InputFrame, which InputModule refills in
 * ReadInput. Consume writes the typed text, the key changes and buttons 1 and 2; Publish then adds
 * touches, button 0 and what is held. These methods only read, so answers stay the same until the
 * next ReadInput.
 */
#include "platform/input/input.h"

#include "platform/input/detail/input_frame.h"

namespace engine {

InputFrame& CurrentInputFrame() {
    static InputFrame frame;
    return frame;
}

namespace {
// An index outside 0 to 2 reads as not pressed. The test for negatives must come before the cast,
// which would turn -1 into a huge index.
bool ButtonFlag(const std::array<bool, 3>& flags, int button) {
    return button >= 0 && button < static_cast<int>(flags.size()) && flags[static_cast<size_t>(button)];
}
}  // namespace

int Input::touchCount() { return static_cast<int>(CurrentInputFrame().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = CurrentInputFrame().touches;
    // A default Touch has phase Began and finger 0, just as a real one may, so loop up to
    // touchCount rather than probe for the end.
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) { return ButtonFlag(CurrentInputFrame().buttonDown, button); }
bool Input::GetMouseButton(int button) { return ButtonFlag(CurrentInputFrame().buttonHeld, button); }
bool Input::GetMouseButtonUp(int button) { return ButtonFlag(CurrentInputFrame().buttonUp, button); }
Vector2 Input::mousePosition() { return CurrentInputFrame().mousePosition; }

bool Input::GetKeyDown(KeyCode key) { return CurrentInputFrame().keysDown.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return CurrentInputFrame().keysHeld.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return CurrentInputFrame().keysUp.count(key) > 0; }
// The reference points into the shared frame, whose text the next Consume clears; copy it to keep
// it longer.
const std::string& Input::inputString() { return CurrentInputFrame().text; }

}  // namespace engine
