// The primary pointer as the engine's input reports it (the left mouse
// button or the first touch), as a UI pointer sample. Lives in its own
// library (altar_ui_input) so the UI itself builds and tests without the
// input implementation.
#pragma once

#include <vector>

#include "platform/ui/event_system.h"

namespace engine {

class UIModule;

std::vector<PointerSample> ReadEnginePointer();
// Typed text and editing keys of this frame, to the focused input field.
void ForwardEngineText(EventSystem& events);
// Sets the module's pointer and text sources to the engine's input.
void UseEngineInput(UIModule& module);

}  // namespace engine
