/*
 * Checks the ranges of the random draws, that a seed fixes the sequence, and that the wall clock
 * can be replaced. The generator is shared state, so the tests seed it before drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/time.h"

using namespace engine;

namespace {

TEST(Random, IntegerDrawsStayBelowMax) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    // Set equality also demands that all four values turned up, not just that none fell outside.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(0, 1), 0);
}

TEST(Random, RealDrawsReachBothEnds) {
    // Both ends are reachable: the draw maps 23 bits onto [0, 1] inclusive.
    Random::InitState(1);
    bool low = false, high = false;
    // With 23 bits an end turns up about once in 8.4 million draws, so 40 million leave room for
    // both; the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 40'000'000 && !(low && high); ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low |= v == 0.0f;
        high |= v == 1.0f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    float r = Random::Range(-0.5f, 0.5f);
    EXPECT_GE(r, -0.5f);
    EXPECT_LE(r, 0.5f);
}

TEST(Random, ReseedingRestartsTheSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), a);
    Random::InitState(43);
    EXPECT_NE(draw(), a);
}

TEST(WallClock, IsInjectable) {
    WallClock::Set([] { return int64_t{1234567}; });
    EXPECT_EQ(WallClock::NowMs(), 1234567);
    // Handing over an empty function brings real time back, so later tests do not read the fixed
    // value.
    WallClock::Set({});
    EXPECT_GT(WallClock::NowMs(), int64_t{1'600'000'000'000});
}

}  // namespace
