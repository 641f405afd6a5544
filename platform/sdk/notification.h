// A list of listeners that all hear one kind of notification, in the order
// they were added. Listeners added while it is being delivered hear the next
// delivery, not this one.
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Notification {
public:
    using Listener = std::function<void(Args...)>;
    void Add(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void operator+=(Listener listener) { Add(std::move(listener)); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (const Listener& l : copy) l(args...);
    }
    size_t size() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
