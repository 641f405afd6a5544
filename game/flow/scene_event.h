// An event whose listeners come from the scene: each names a target object,
// one of the game's bindable operations and at most one fixed argument.
// Listeners added from code (plain callbacks) run after the scene's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/common/operation_registry.h"

namespace engine {
class GameObject;
}

namespace game {

struct EventListener {
    engine::GameObject* target = nullptr;
    std::string operation;  // a registered name such as "UIController.CheckInstruction"
    EventArgument argument;
};

class SceneEvent {
public:
    std::vector<EventListener> listeners;

    void AddListener(std::function<void()> callback) { callbacks_.push_back(std::move(callback)); }
    bool empty() const { return listeners.empty() && callbacks_.empty(); }
    // Runs every listener in the order listed. A listener whose target is
    // gone or whose operation is unknown is skipped with a log line.
    void Invoke() const;

private:
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace game
