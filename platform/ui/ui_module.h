// The UI's place in the frame loop: each frame (when modules read input) it
// feeds the pointers to the event system, and as an overlay source it draws
// every active canvas of the current world, lower sorting orders first.
// Add it after the input module, so it reads this frame's pointers.
#pragma once

#include <functional>
#include <vector>

#include "platform/render/draw_list_2d.h"
#include "platform/scene/engine_module.h"
#include "platform/ui/event_system.h"

namespace engine {

class UIModule : public EngineModule, public OverlaySource {
public:
    // Where pointers come from; platform/ui/engine_pointer.h has the one
    // that reads the engine's input. Empty: no pointers (headless tools).
    std::function<std::vector<PointerSample>()> pointerSource;
    // Where typed text and editing keys come from, delivered each frame
    // after the pointers. Empty: none.
    std::function<void(EventSystem&)> textSource;

    EventSystem& events() { return events_; }

    void ReadInput() override;
    void OnSceneUnloading() override { events_.Reset(); }
    void BuildOverlay(DrawList2D& out, int screenWidth, int screenHeight) override;

private:
    EventSystem events_;
};

}  // namespace engine
