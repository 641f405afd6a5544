#include "platform/ui/engine_pointer.h"

#include "platform/input/input.h"
#include "platform/ui/ui_module.h"

namespace engine {

std::vector<PointerSample> ReadEnginePointer() {
    PointerSample s;
    s.pointerId = 0;
    // The mouse drives the first touch on desktop, so either reads the same finger.
    s.position = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    s.down = Input::GetMouseButtonDown(0);
    s.held = Input::GetMouseButton(0);
    s.up = Input::GetMouseButtonUp(0);
    return {s};
}

void UseEngineInput(UIModule& module) { module.pointerSource = ReadEnginePointer; }

}  // namespace engine
