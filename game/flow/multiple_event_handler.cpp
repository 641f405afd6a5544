#include "game/flow/multiple_event_handler.h"

namespace game {

engine::Sequence MultipleEventHandler::Run(SceneEvent event, float delay) {
    co_await engine::WaitSeconds{delay};
    event.Invoke();
}

// The events' sequences run on `owner` (the level record), whatever objects
// their listeners act on: hiding the level record ends the pending ones.
void InvokeAll(engine::Behaviour& owner, const std::vector<MultipleEventHandler>& list) {
    for (const MultipleEventHandler& entry : list) {
        if (entry.empty()) continue;
        owner.StartSequence(entry.Run());
    }
}

}  // namespace game
