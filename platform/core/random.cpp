/*
 * Keeps one xorshift state for the whole process and turns its 32-bit outputs into bounded
 * integers and floats through Next. Float draws and integer draws with unequal bounds each advance
 * it by one step, so reordering calls changes later results.
 */
#include "platform/core/random.h"

#include "platform/core/time.h"

namespace engine {

namespace {
struct State {
    uint32_t x, y, z, w;
};

State Seeded(int32_t seed) {
    // Spread the seed over the four words the way a 32-bit linear
    // congruential initialiser does, so nearby seeds differ at once.
    State s;
    s.x = static_cast<uint32_t>(seed);
    // Adding 1 keeps the state from being all zero, which xorshift could never leave: seed 0 gives
    // y = 1.
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

State gState = Seeded(static_cast<int32_t>(WallClock::NowMs()));
}  // namespace

void Random::InitState(int32_t seed) { gState = Seeded(seed); }

uint32_t Random::Next() {
    uint32_t t = gState.x ^ (gState.x << 11);
    gState.x = gState.y;
    gState.y = gState.z;
    gState.z = gState.w;
    gState.w = gState.w ^ (gState.w >> 19) ^ t ^ (t >> 8);
    return gState.w;
}

int Random::Range(int min, int max) {
    // No draw is made here, so the sequence does not advance.
    if (min == max) return min;
    if (max > min) {
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + Next() % span);
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    // Range(5, 2) has span 3 and yields 5, 4 or 3.
    return static_cast<int>(static_cast<int64_t>(min) - Next() % span);
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
