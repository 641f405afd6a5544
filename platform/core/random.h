// The one shared random generator of the game (xorshift128). Every draw in
// the game follows from the last reseed, so a reseed restarts the sequence.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(int32_t seed);
    // Integers in [min, max); min when min == max. With max < min the
    // range is (max, min], as the engines do.
    static int Range(int min, int max);
    // Reals in [min, max], both ends possible.
    static float Range(float min, float max);
    static float value();  // [0, 1] inclusive

private:
    static uint32_t Next();
};

}  // namespace engine
