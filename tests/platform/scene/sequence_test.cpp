/*
 * Checks coroutine sequences run by a behaviour: when they begin, how their waits are timed and
 * what ends them. A Waiter appends to its log and counts finished waits in reached; the tests
 * start sequences, step frames and compare these records. Waits are rounded up to whole frames of
 * 1/60 s, so changing a wait or a frame count means recalculating the other.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;
using namespace testing_scene;

namespace {

class Waiter : public Behaviour {
public:
    std::vector<std::string> log;
    int reached = 0;
    Sequence Scaled(float s) {
        log.push_back("begin");
        co_await WaitSeconds{s};
        log.push_back("scaled@" + std::to_string(Time::frameCount()));
        ++reached;
    }
    Sequence Real(float s) {
        co_await WaitRealSeconds{s};
        log.push_back("real@" + std::to_string(Time::frameCount()));
        ++reached;
    }
    Sequence HideSelf() {
        co_await NextFrame{};
        gameObject()->SetActive(false);  // ends this very sequence
        log.push_back("after-hide");     // still runs to the next wait
        co_await NextFrame{};
        log.push_back("never");
    }
    Sequence Parent() {
        co_await Scaled(0.05f);
        log.push_back("parent-after-child");
    }
    bool flag = false;
    Sequence Until() {
        // The lambda captures this, so the wait sees a later change to flag; a copied value would
        // stay false.
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("until");
    }
};

struct SeqFixture : Fixture {
    Waiter* w = world.CreateObject("w")->AddComponent<Waiter>();
};

TEST(Sequence, RunsAtOnceToTheFirstWait) {
    SeqFixture f;
    f.w->StartSequence(f.w->Scaled(1));
    EXPECT_EQ(f.w->log, (std::vector<std::string>{"begin"}));
}

TEST(Sequence, ScaledWaitStopsAtTimeScaleZeroWhileRealWaitGoesOn) {
    SeqFixture f;
    f.w->StartSequence(f.w->Scaled(0.1f));
    f.w->StartSequence(f.w->Real(0.1f));
    Time::SetTimeScale(0);
    // Thirty frames are 0.5 s of real time, five times the wait, yet the scaled wait gains nothing
    // while the scale is 0.
    f.Frames(30);
    EXPECT_EQ(f.w->reached, 1);
    EXPECT_EQ(f.w->log.back(), "real@6");  // 0.1 s of real time is 6 frames
    Time::SetTimeScale(1);
    f.Frames(6);
    EXPECT_EQ(f.w->reached, 2);
}

TEST(Sequence, HiddenOrDestroyedOwnerEndsItForGood) {
    struct Case {
        const char* how;
    } cases[] = {{"hide"}, {"destroy"}, {"hide-parent"}};
    for (auto c : cases) {
        Fixture f;
        GameObject* parent = f.world.CreateObject("p");
        Waiter* w = f.world.CreateObject("w", parent->transform())->AddComponent<Waiter>();
        w->StartSequence(w->Scaled(0.1f));
        // Two frames are about 0.033 s of the 0.1 s wait, so the sequence is still suspended when
        // its owner goes.
        f.Frames(2);
        std::string how = c.how;
        if (how == "hide") w->gameObject()->SetActive(false);
        if (how == "destroy") f.world.Destroy(w->gameObject());
        if (how == "hide-parent") parent->SetActive(false);
        // Showing the object again must not resume the sequence; the 20 frames that follow far
        // exceed the 4 it had left.
        if (how != "destroy") {
            f.Frames(1);
            w->gameObject()->SetActive(true);
            parent->SetActive(true);
        }
        f.Frames(20);
        EXPECT_EQ(w->reached, 0) << how;
        EXPECT_FALSE(w->hasRunningSequences()) << how;
    }
}

TEST(Sequence, HidingItsOwnObjectFromInsideIsSafe) {
    SeqFixture f;
    f.w->StartSequence(f.w->HideSelf());
    f.Frames(5);
    f.w->gameObject()->SetActive(true);
    f.Frames(5);
    EXPECT_EQ(f.w->log, (std::vector<std::string>{"after-hide"}));
}

TEST(Sequence, SeveralRunSideBySideAndChildrenAreAwaited) {
    SeqFixture f;
    f.w->StartSequence(f.w->Parent());
    f.w->StartSequence(f.w->Scaled(0.02f));
    f.w->StartSequence(f.w->Until());
    f.Frames(10);
    f.w->flag = true;
    f.Frames(1);
    EXPECT_EQ(f.w->reached, 2);
    // Counting from frame 0, 0.02 s is 1.2 frames and ends on frame 2, while the child's 0.05 s
    // ends on frame 3 and its parent goes on right after it.
    EXPECT_EQ(f.w->log, (std::vector<std::string>{"begin", "begin", "scaled@2", "scaled@3", "parent-after-child",
                                                  "until"}));
}

TEST(Sequence, CannotStartOnAnInactiveObjectAndStopEndsOne) {
    SeqFixture f;
    auto h = f.w->StartSequence(f.w->Scaled(0.05f));
    EXPECT_TRUE(h.running());
    f.w->StopSequence(h);
    EXPECT_FALSE(h.running());
    f.w->gameObject()->SetActive(false);
    // A refused start still returns a handle, one that is not running.
    EXPECT_FALSE(f.w->StartSequence(f.w->Scaled(0.05f)).running());
    f.w->gameObject()->SetActive(true);
    // Ten frames outlast both 0.05 s waits, so a stopped or refused sequence that came back would
    // raise reached.
    f.Frames(10);
    EXPECT_EQ(f.w->reached, 0);
}

}  // namespace
