/*
 * Feeds JSON text to the input script parser and checks the gestures or the error that come back.
 * Good scripts cover the four gesture kinds and the empty list; a table of malformed ones must
 * each fail with a message that starts with the same prefix. The remaining tests look at what the
 * message names, at a file that cannot be read, and at nesting deep enough to overrun a recursive
 * parser.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Times and durations are in seconds and points are fractions of the screen. The events come back
// in the order written, with the gesture's member name deciding its kind.
TEST(InputScript, ReadsEveryGesture) {
    auto r = InputScript::Parse(R"({"events":[{"at":0.5,"tap":[0.5,0.8]},
        {"at":3,"drag":{"from":[0.5,0.7],"to":[0.3,0.7],"seconds":0.4}},
        {"at":4,"hold":{"at":[0.5,0.7],"seconds":2}}, {"at":9,"press":"StartButton"}]})");
    ASSERT_TRUE(r.ok()) << r.error();
    const auto& e = r->events;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, ScriptedGesture::Kind::Tap);
    EXPECT_DOUBLE_EQ(e[0].at, 0.5);
    // A tap has a single point, which is stored in the same field as the start of a drag.
    EXPECT_FLOAT_EQ(e[0].from.y, 0.8f);
    EXPECT_EQ(e[1].kind, ScriptedGesture::Kind::Drag);
    EXPECT_FLOAT_EQ(e[1].to.x, 0.3f);
    EXPECT_DOUBLE_EQ(e[1].seconds, 0.4);
    EXPECT_EQ(e[2].kind, ScriptedGesture::Kind::Hold);
    EXPECT_DOUBLE_EQ(e[2].seconds, 2);
    EXPECT_EQ(e[3].kind, ScriptedGesture::Kind::Press);
    EXPECT_EQ(e[3].objectName, "StartButton");
}

// An empty list is valid, while a script without the "events" member is among the errors below.
TEST(InputScript, AnEmptyListIsAScriptWithNothingToDo) {
    auto r = InputScript::Parse(R"({"events":[]})");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r->events.empty());
}

// `why` labels the row and is also turned into the name of its test.
struct Malformed {
    const char* why;
    const char* json;
};

class MalformedScript : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedScript, IsAnErrorWithNoEvents) {
    auto r = InputScript::Parse(GetParam().json);
    EXPECT_FALSE(r.ok());
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix.
    EXPECT_EQ(r.error().rfind("input script: ", 0), 0u) << r.error();
}

// The rows run from text that is not JSON, through wrong shapes, to members that are missing,
// misspelt or out of range. The last row shows that one bad event fails the whole script, even
// after a good one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScript,
    testing::Values(Malformed{"empty", ""}, Malformed{"not json", "{events:"},
                    Malformed{"cut short", R"({"events":[{"at":1,"tap":[0.5,)"}, Malformed{"not an object", R"([1,2])"},
                    Malformed{"no events", R"({"evens":[]})"}, Malformed{"events not a list", R"({"events":{"at":1}})"},
                    Malformed{"event not an object", R"({"events":[3]})"},
                    Malformed{"no time", R"({"events":[{"tap":[0.5,0.5]}]})"},
                    Malformed{"time as text", R"({"events":[{"at":"1","tap":[0.5,0.5]}]})"},
                    Malformed{"negative time", R"({"events":[{"at":-1,"tap":[0.5,0.5]}]})"},
                    Malformed{"no gesture", R"({"events":[{"at":1}]})"},
                    Malformed{"two gestures", R"({"events":[{"at":1,"tap":[0.5,0.5],"press":"A"}]})"},
                    Malformed{"misspelt member", R"({"events":[{"at":1,"tap":[0.5,0.5],"sconds":1}]})"},
                    Malformed{"tap of one number", R"({"events":[{"at":1,"tap":[0.5]}]})"},
                    Malformed{"tap of text", R"({"events":[{"at":1,"tap":["a","b"]}]})"},
                    Malformed{"tap off screen", R"({"events":[{"at":1,"tap":[1.5,0.5]}]})"},
                    Malformed{"drag without seconds", R"({"events":[{"at":1,"drag":{"from":[0,0],"to":[1,1]}}]})"},
                    Malformed{"drag without to", R"({"events":[{"at":1,"drag":{"from":[0,0],"seconds":1}}]})"},
                    Malformed{"drag as list", R"({"events":[{"at":1,"drag":[0,0]}]})"},
                    Malformed{"negative hold", R"({"events":[{"at":1,"hold":{"at":[0,0],"seconds":-2}}]})"},
                    Malformed{"press of nothing", R"({"events":[{"at":1,"press":""}]})"},
                    Malformed{"press of a number", R"({"events":[{"at":1,"press":7}]})"},
                    Malformed{"bad event after good", R"({"events":[{"at":1,"tap":[0,0]},{"at":2}]})"}),
    [](const auto& info) {
        std::string name;
        // Test names allow no spaces, so "cut short" becomes "cut_short"; labels must still differ
        // after that. The cast is needed because isalnum is undefined for negative char values.
        for (char c : std::string(info.param.why)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(InputScript, TheErrorNamesTheEvent) {
    auto r = InputScript::Parse(R"({"events":[{"at":1,"tap":[0,0]},{"at":2,"hold":{"at":[0,0]}}]})");
    // Events are counted from 0, so the second one is "event 1".
    EXPECT_EQ(r.error(), "input script: event 1 \"hold\" needs \"seconds\" as a number");
}

TEST(InputScript, AMissingFileIsAnError) {
    auto r = InputScript::Load("/nonexistent/input-script.json");
    EXPECT_FALSE(r.ok());
    // The message must carry the path, so a reader can tell which file failed.
    EXPECT_NE(r.error().find("/nonexistent/input-script.json"), std::string::npos);
}

TEST(InputScript, DeepNestingIsAnErrorNotACrash) {
    // The brackets balance, so the text itself is well-formed JSON. A parser that recursed once
    // per bracket without a limit could run out of stack here.
    std::string deep = R"({"events":[{"at":1,"tap":)" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
    EXPECT_FALSE(InputScript::Parse(deep).ok());
}

}  // namespace
