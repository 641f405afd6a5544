#include "game/flow/scene_event.h"

#include "platform/core/debug.h"
#include "platform/scene/game_object.h"

namespace game {

void SceneEvent::Invoke() const {
    // Copy: a listener may reload the scene or change this event.
    auto listeners_ = listeners;
    auto callbacks = callbacks_;
    for (const EventListener& l : listeners_) {
        if (!l.target || l.target->destroyed()) {
            engine::Debug::Log("event target missing for " + l.operation);
            continue;
        }
        if (!OperationRegistry::Invoke(l.operation, l.target, l.argument))
            engine::Debug::Log("event cannot run " + l.operation + " on " + l.target->name);
    }
    for (auto& c : callbacks) c();
}

}  // namespace game
