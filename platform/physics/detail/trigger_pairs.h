// Private: the set of collider pairs (at least one a trigger) that overlap
// now. A pair enters once and stays until it separates or a side leaves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct ColliderBody;

struct TriggerPair {
    ColliderBody* a;  // the lower serial first, so a pair has one spelling
    ColliderBody* b;
    uint64_t sa, sb;
    bool operator<(const TriggerPair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    bool operator==(const TriggerPair& o) const { return sa == o.sa && sb == o.sb; }
};

TriggerPair MakePair(ColliderBody* x, ColliderBody* y);

class TriggerPairs {
public:
    // Each Replace returns the pairs of `now` that were not in the set
    // before, in order.
    // Replaces only the pairs that involve `body`.
    std::vector<TriggerPair> ReplaceFor(const ColliderBody* body, std::vector<TriggerPair> now);
    // Replaces the pairs with a side for which `changed` holds by `now`
    // (sorted, unique, each with such a side); the others stay.
    std::vector<TriggerPair> ReplaceWhere(const std::function<bool(const ColliderBody*)>& changed,
                                          std::vector<TriggerPair> now);
    void Forget(const ColliderBody* body);
    void Clear() { pairs_.clear(); }
    size_t size() const { return pairs_.size(); }

private:
    std::vector<TriggerPair> pairs_;  // sorted
};

}  // namespace engine
