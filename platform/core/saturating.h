// Integer arithmetic that stops at the ends of the 32-bit range instead of
// wrapping. Stored counters (the wallet, the level numbers) can hold any
// value a tool or an old build wrote; one more level or one more reward at
// the top must leave the top, not a negative number (or, in the sanitizer
// build, an abort).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

inline int32_t SaturatingAdd(int32_t a, int64_t b) {
    // Both fit in 64 bits with room to spare unless b is near its own ends.
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    b = std::clamp<int64_t>(b, lo - hi, hi - lo);
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, lo, hi));
}

inline int32_t SaturatingSub(int32_t a, int64_t b) { return SaturatingAdd(a, b == INT64_MIN ? INT64_MAX : -b); }

}  // namespace engine
