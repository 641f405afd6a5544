// The live components of one kind (enabled on an active object), kept in
// creation order as they come and go, so code that needs all of them each
// frame does not search every object of the world for them.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/scene/game_object.h"

namespace engine {

template <class T>
class LiveComponents {
public:
    // Called from the component's enable and disable calls; `listed` is the
    // component's own flag, so a repeated call does nothing.
    void Set(T* item, bool& listed, bool live) {
        if (listed == live) return;
        listed = live;
        if (live)
            items_.insert(std::upper_bound(items_.begin(), items_.end(), item, Earlier), item);
        else
            std::erase(items_, item);
    }

    // The live ones of one world, in the order their objects were created
    // (as a search of the world's objects would meet them).
    std::vector<T*> In(const World& world) const {
        std::vector<T*> out;
        for (T* item : items_)
            if (item->gameObject()->world() == &world && !item->destroyed() && !item->gameObject()->destroyed())
                out.push_back(item);
        return out;
    }

private:
    static bool Earlier(const T* a, const T* b) {
        uint64_t oa = a->gameObject()->creationOrder(), ob = b->gameObject()->creationOrder();
        return oa != ob ? oa < ob : a->creationOrder() < b->creationOrder();
    }
    std::vector<T*> items_;
};

}  // namespace engine
