/*
 * Checks how lists of delayed scene events are scheduled, run and dropped, and how a single event
 * treats listeners it cannot call. An entry pairs a delay with a named operation on the probe;
 * InvokeAll schedules the entries on the owner, and stepping the world's frames brings them due.
 * The probe's list of calls then shows what ran and in which order. The fixture binds the
 * operation names before a test invokes anything by name.
 */
#include <gtest/gtest.h>

#include "game/flow/multiple_event_handler.h"
#include "game/flow/trigger_events.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"

using namespace engine;
using namespace game;

namespace {

// A scene object with bindable operations that note their calls.
class Probe : public Behaviour {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Mark(int v) { calls.push_back("Mark " + std::to_string(v)); }
};

struct Fixture : ::testing::Test {
    Fixture() {
        Time::Reset();
        OperationRegistry::Bind("Probe.Ping", &Probe::Ping);
        OperationRegistry::Bind("Probe.Mark", &Probe::Mark);
    }
    World world;
    Probe* probe = world.CreateObject("probe")->AddComponent<Probe>();
    // A separate object from the probe, so it can be switched off while the probe stays able to
    // note calls.
    Behaviour* owner = world.CreateObject("owner")->AddComponent<TriggerEvents>();

    MultipleEventHandler Entry(int mark, float delay) {
        MultipleEventHandler h;
        h._event.listeners.push_back({probe->gameObject(), "Probe.Mark", EventArgument::Int(mark)});
        h.delay = delay;
        return h;
    }
    // Rounds to the nearest whole frame: 0.6 s is 36 frames.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Frame(1.0 / 60);
    }
};

TEST_F(Fixture, DelaysNotListOrderDecideAndEmptyEntriesAreSkipped) {
    std::vector<MultipleEventHandler> list = {Entry(1, 2.0f), MultipleEventHandler{}, Entry(2, 0.5f), Entry(3, 1.0f)};
    InvokeAll(*owner, list);
    Seconds(2.1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Mark 2", "Mark 3", "Mark 1"}));
}

TEST_F(Fixture, TimeScaleZeroHoldsPendingEvents) {
    InvokeAll(*owner, {Entry(1, 0.5f)});
    // Delays count scaled time, so 3 s of frames at scale 0 use up none of the 0.5 s.
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_TRUE(probe->calls.empty());
    Time::SetTimeScale(1);
    Seconds(0.6);
    EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(Fixture, EventsDieWithTheObjectThatRunsThem) {
    InvokeAll(*owner, {Entry(1, 0.5f)});
    Seconds(0.2);
    owner->gameObject()->SetActive(false);
    Seconds(1);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(Fixture, EveryTriggerEntrySchedulesTheListAgain) {
    auto* trigger = static_cast<TriggerEvents*>(owner);
    trigger->_triggerEvents = {Entry(7, 0.1f)};
    trigger->OnTriggerEnter(nullptr);
    // A second entry neither replaces nor restarts the pending list, so the mark is noted twice.
    trigger->OnTriggerEnter(nullptr);
    Seconds(0.2);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Mark 7", "Mark 7"}));
}

TEST_F(Fixture, BadListenersAreSkippedWithALogLine) {
    SceneEvent e;
    e.listeners.push_back({probe->gameObject(), "Probe.Mark", EventArgument::Text("x")});  // wrong kind
    e.listeners.push_back({probe->gameObject(), "Nobody.Nothing", {}});
    e.listeners.push_back({nullptr, "Probe.Ping", {}});
    e.listeners.push_back({probe->gameObject(), "Probe.Ping", {}});
    e.listeners.push_back({probe->gameObject(), "GameObject.SetActive", EventArgument::Bool(false)});
    // The log may already hold lines, so only the growth is checked: one line for each of the
    // three bad listeners.
    size_t before = Debug::Lines().size();
    e.Invoke();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_FALSE(probe->gameObject()->activeSelf());
    EXPECT_EQ(Debug::Lines().size() - before, 3u);
}

TEST_F(Fixture, SelfDeActivateHidesAfterFourSeconds) {
    GameObject* o = world.CreateObject("hint");
    o->AddComponent<SelfDeActivate>();
    Seconds(3.9);
    EXPECT_TRUE(o->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
