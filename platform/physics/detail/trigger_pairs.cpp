/*
 * Keeps the overlapping pairs as a vector sorted by serial numbers and reports which pairs are new
 * on each update. MakePair gives both argument orders the same pair, which lets lookups and
 * merging work on order alone.
 */
#include "platform/physics/detail/trigger_pairs.h"

#include <algorithm>
#include <iterator>

#include "platform/physics/detail/collider_body.h"

namespace engine {

TriggerPair MakePair(ColliderBody* x, ColliderBody* y) {
    if (x->serial > y->serial) std::swap(x, y);
    return TriggerPair{x, y, x->serial, y->serial};
}

std::vector<TriggerPair> TriggerPairs::ReplaceFor(const ColliderBody* body, std::vector<TriggerPair> now) {
    return ReplaceWhere([body](const ColliderBody* b) { return b == body; }, std::move(now));
}

std::vector<TriggerPair> TriggerPairs::ReplaceWhere(const std::function<bool(const ColliderBody*)>& changed,
                                                    std::vector<TriggerPair> now) {
    std::vector<TriggerPair> entered;
    // Must run before the erase below, or pairs that merely continue would be reported as entered
    // again.
    for (const TriggerPair& p : now)
        if (!std::binary_search(pairs_.begin(), pairs_.end(), p)) entered.push_back(p);
    std::erase_if(pairs_, [&](const TriggerPair& p) { return changed(p.a) || changed(p.b); });
    std::vector<TriggerPair> merged;
    merged.reserve(pairs_.size() + now.size());
    // Both inputs are sorted and share no pair after the erase. With pairs (1,2), (1,3), (4,5),
    // replacing body 1 by (1,3), (1,6) leaves (1,3), (1,6), (4,5) and returns (1,6).
    std::merge(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(merged));
    pairs_ = std::move(merged);
    return entered;
}

void TriggerPairs::Forget(const ColliderBody* body) {
    std::erase_if(pairs_, [&](const TriggerPair& p) { return p.a == body || p.b == body; });
}

}  // namespace engine
