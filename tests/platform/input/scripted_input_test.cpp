/*
 * Plays scripted gestures through the input module and checks what Input reports on each frame. A
 * test hands over a script, steps the world at 1/60 s a frame and then walks the recorded frames,
 * usually from the first one with a touch. Together the tests fix the life of a touch: it begins
 * on one frame, moves or rests while held, ends on a frame of its own and is gone on the next.
 * Button presses by name go to a handler instead and create no touch.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "input_fixture.h"
#include "platform/core/debug.h"

using namespace engine;
using testing_input::InputFixture;
using testing_input::Seen;

namespace {

// Meant for well-formed text, since the parsed value is read whatever the check says.
InputScript Script(const char* json) {
    auto r = InputScript::Parse(json);
    EXPECT_TRUE(r.ok()) << r.error();
    return *r;
}

TEST_F(InputFixture, AScriptedDragMovesLikeAFinger) {
    input.PlayScript(Script(R"({"events":[{"at":0.1,"drag":{"from":[0.5,0.7],"to":[0.3,0.7],"seconds":0.4}}]})"));
    // 60 frames are one second, enough for the start at 0.1 s, the 0.4 s drag and the release.
    auto frames = FromFirstTouch(Frames(60));
    ASSERT_GT(frames.size(), 30u);
    EXPECT_NEAR(frames[0].realtime, 0.1, 1e-6) << "0.1 s is frame 6 exactly, however the sum of 1/60 rounds";

    // Down at `from`: x right, y down in fractions → pixels with y up.
    ASSERT_EQ(frames[0].touches.size(), 1u);
    const Touch& began = frames[0].touches[0];
    EXPECT_EQ(began.phase, TouchPhase::Began);
    EXPECT_NEAR(began.position.x, 270, 1e-3);
    // Script y runs down and screen y runs up: (1 - 0.7) × 960 = 288, while x is 0.5 × 540 = 270.
    EXPECT_NEAR(began.position.y, 288, 1e-3);
    EXPECT_EQ(began.deltaPosition.x, 0);
    EXPECT_TRUE(frames[0].down && frames[0].held);

    Vector2 sum;
    size_t i = 1;
    float lastX = began.position.x;
    // Stops at the first frame that is not a move and leaves `i` there for the release checks.
    // Using at(0) makes a touch that vanishes midway throw instead of reading past the end.
    for (; i < frames.size() && frames[i].touches.at(0).phase == TouchPhase::Moved; ++i) {
        const Touch& t = frames[i].touches[0];
        EXPECT_LT(t.position.x, lastX) << "moves on every frame";
        EXPECT_NEAR(t.deltaPosition.x, t.position.x - lastX, 1e-3);
        EXPECT_NEAR(t.deltaPosition.y, 0, 1e-3);
        EXPECT_TRUE(frames[i].held && !frames[i].down && !frames[i].up);
        lastX = t.position.x;
        sum = sum + t.deltaPosition;
    }
    // 24 moves are expected; the slack allows for a frame more or less at either end.
    EXPECT_NEAR(static_cast<double>(i - 1), 0.4 * 60, 1.5) << "one move a frame for the drag's duration";
    // From 0.5 to 0.3 of 540 pixels is -108. A delta lost or counted twice would show here even if
    // the positions were right.
    EXPECT_NEAR(sum.x, -108, 1e-2) << "the deltas add up to the drag";
    EXPECT_NEAR(sum.y, 0, 1e-3);

    ASSERT_LT(i, frames.size());
    ASSERT_EQ(frames[i].touches.size(), 1u);
    EXPECT_EQ(frames[i].touches[0].phase, TouchPhase::Ended);
    EXPECT_NEAR(frames[i].touches[0].position.x, 162, 1e-3);
    EXPECT_TRUE(frames[i].up && !frames[i].held);
    ASSERT_LT(i + 1, frames.size());
    // The end of a touch is reported for a single frame, and the button's release with it.
    EXPECT_TRUE(frames[i + 1].touches.empty());
    EXPECT_FALSE(frames[i + 1].up || frames[i + 1].held || frames[i + 1].down);
    EXPECT_TRUE(input.scriptFinished());
}

TEST_F(InputFixture, ATapIsDownThenUpOnTheNextFrameAtItsTime) {
    input.PlayScript(Script(R"({"events":[{"at":0.5,"tap":[0.25,0.1]}]})"));
    auto all = Frames(40);
    auto frames = FromFirstTouch(all);
    ASSERT_GE(frames.size(), 3u);
    // The tap belongs to the first frame at or after its time, so it may start up to one frame
    // late but not early. The tiny allowance covers rounding in the summed frame times.
    EXPECT_GE(frames[0].realtime, 0.5 - 1e-9);
    EXPECT_LT(frames[0].realtime, 0.5 + 1.0 / 60);

    EXPECT_EQ(frames[0].touches.at(0).phase, TouchPhase::Began);
    EXPECT_TRUE(frames[0].down);
    EXPECT_TRUE(frames[0].held);
    EXPECT_FALSE(frames[0].up);
    EXPECT_NEAR(frames[0].mouse.x, 135, 1e-3);
    // (1 - 0.1) × 960 = 864.
    EXPECT_NEAR(frames[0].mouse.y, 864, 1e-3);

    EXPECT_EQ(frames[1].touches.at(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(frames[1].down);
    // On the release frame the button already counts as not held, although the touch is still
    // listed as Ended.
    EXPECT_FALSE(frames[1].held);
    EXPECT_TRUE(frames[1].up);

    EXPECT_TRUE(frames[2].touches.empty());
    EXPECT_FALSE(frames[2].down || frames[2].held || frames[2].up);
    EXPECT_NEAR(frames[2].mouse.x, 135, 1e-3) << "the pointer stays where it was lifted";
}

TEST_F(InputFixture, AHoldStaysStationaryForItsDuration) {
    input.PlayScript(Script(R"({"events":[{"at":0,"hold":{"at":[0.5,0.7],"seconds":1}}]})"));
    auto frames = FromFirstTouch(Frames(90));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].touches.at(0).phase, TouchPhase::Began);
    size_t i = 1;
    for (; i < frames.size() && frames[i].touches.at(0).phase == TouchPhase::Stationary; ++i) {
        EXPECT_EQ(frames[i].touches[0].deltaPosition.x, 0);
        EXPECT_EQ(frames[i].touches[0].deltaPosition.y, 0);
        EXPECT_TRUE(frames[i].held);
    }
    // `i` counts the Began frame as well as the stationary ones, so one second comes to about 60.
    EXPECT_NEAR(static_cast<double>(i), 60, 1.5);
    ASSERT_LT(i, frames.size());
    EXPECT_EQ(frames[i].touches.at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(frames[i].up);
}

TEST_F(InputFixture, OverlappingGesturesAreSeparateTouchesAndTheFirstStaysPrimary) {
    // The tap starts at 0.2 s and is over long before the hold ends at 0.5 s, so its whole life
    // falls inside the hold.
    input.PlayScript(Script(R"({"events":[{"at":0,"hold":{"at":[0.2,0.5],"seconds":0.5}},
                                          {"at":0.2,"tap":[0.8,0.5]}]})"));
    auto frames = Frames(60);
    bool sawTwo = false;
    for (const Seen& s : frames) {
        if (s.touches.size() != 2) continue;
        sawTwo = true;
        // The touch that began first keeps the lower finger id and the first place in the list.
        EXPECT_EQ(s.touches[0].fingerId, 0);
        EXPECT_EQ(s.touches[1].fingerId, 1);
        EXPECT_FALSE(s.down) << "a second finger is not a new press";
        EXPECT_FALSE(s.up) << "lifting the second finger is not a release";
        EXPECT_NEAR(s.mouse.x, 108, 1e-3) << "the primary pointer is the first touch";
    }
    // Without this the loop could pass by never finding two touches at once.
    EXPECT_TRUE(sawTwo);
}

TEST_F(InputFixture, APressReachesTheHandlerAtItsTime) {
    std::vector<std::pair<std::string, double>> pressed;
    // The handler's return value says whether it knew the name. "Nope" gets false, which is what
    // produces the log line checked at the end.
    input.SetPressHandler([&](const std::string& name) {
        pressed.emplace_back(name, Time::realtimeAsDouble());
        return name == "StartButton";
    });
    input.PlayScript(Script(R"({"events":[{"at":0.25,"press":"StartButton"},{"at":0.5,"press":"Nope"}]})"));
    Debug::Clear();
    Frames(40);
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0].first, "StartButton");
    EXPECT_NEAR(pressed[0].second, 0.25, 1.0 / 60);
    // The whole log is compared, so the press that was handled must not have written anything.
    EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"input: no button \"Nope\" to press"});
}

TEST_F(InputFixture, APressWithNoHandlerIsLoggedNotLost) {
    // No handler is set here; the press is still used up, so the script counts as finished.
    input.PlayScript(Script(R"({"events":[{"at":0,"press":"StartButton"}]})"));
    Debug::Clear();
    Frames(2);
    EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"input: nothing handles a press of \"StartButton\""});
    EXPECT_TRUE(input.scriptFinished());
}

// Text that arrives within one frame is joined in order and cleared on the next. A key is down for
// one frame, held until its release arrives, and then up for one frame.
TEST_F(InputFixture, KeysAndTextLastOneFrame) {
    input.Key(KeyCode::Escape, true);
    input.Text("İ");
    input.Text("ü");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "İü");
    input.Key(KeyCode::Escape, false);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "");
}

}  // namespace

// Many taps at one instant: each is its own touch with the lowest free
// finger id, all begin on one frame and end on the next, and a finger id
// freed by a touch that ended is taken again. (10,000 of them once took a
// minute for two seconds of frames; now a frame costs time in proportion.)
TEST_F(InputFixture, ManyTapsAtOneInstantAreSeparateTouchesWithTheLowestFreeFingers) {
    // Built directly instead of parsed; the gesture kind is left at its default, which acts as a
    // tap.
    engine::InputScript script;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        engine::ScriptedGesture tap;
        tap.at = 0.05;
        // x repeats after 100 taps, so 30 of them share each point and must still stay separate
        // touches.
        tap.from = {static_cast<float>(i % 100) / 100.0f, 0.5f};
        script.events.push_back(tap);
    }
    engine::ScriptedGesture later;
    // Late enough for the first taps to have ended and given back their finger ids.
    later.at = 0.2;
    later.from = {0.5f, 0.5f};
    script.events.push_back(later);
    input.PlayScript(script);
    auto frames = FromFirstTouch(Frames(20));
    ASSERT_GE(frames.size(), 3u);
    ASSERT_EQ(frames[0].touches.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(frames[0].touches[i].fingerId, i);
        EXPECT_EQ(frames[0].touches[i].phase, engine::TouchPhase::Began);
    }
    ASSERT_EQ(frames[1].touches.size(), static_cast<size_t>(n));
    for (const engine::Touch& t : frames[1].touches) EXPECT_EQ(t.phase, engine::TouchPhase::Ended);
    // The first frame with a lone touch is the later tap; with all ids free again it must get 0,
    // not 3000.
    auto again = std::find_if(frames.begin(), frames.end(), [](const Seen& s) { return s.touches.size() == 1; });
    ASSERT_NE(again, frames.end());
    EXPECT_EQ(again->touches[0].fingerId, 0);
}
