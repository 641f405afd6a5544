// A list of listeners a widget calls (a button's click, an input field's
// end of editing). Listeners may add or remove listeners while being called;
// such changes take effect from the next call.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener f) {
        listeners_.push_back({++lastId_, std::move(f)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) e.f(args...);
    }

private:
    struct Entry {
        int id;
        Listener f;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
