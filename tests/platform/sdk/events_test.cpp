/*
 * Checks what the analytics, social and attribution services record: the exact JSON lines in the
 * event log and its file, the events passed to listeners, and the moment initialization is
 * announced. Events go in through static calls and are read back from EventLog, from events.jsonl
 * in the test's own data folder, or from listeners that fill local vectors. Social and attribution
 * must be started before they accept an event, whereas analytics events are logged here without
 * waiting for initialization.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/event_log.h"
#include "platform/sdk/social.h"
#include "sdk_fixture.h"

using namespace engine;

namespace {

class EventsTest : public sdk_testing::SdkTest {};

}  // namespace

TEST_F(EventsTest, EachKindOfEventWritesItsExactLine) {
    SdkServices services(sdk_testing::Headless(folder));
    // Both services have to be started before the logging calls, or their two lines would be
    // missing from the expected list.
    Social::Initialize();
    AttributionConfig config(Attribution::BuildAppToken(), AttributionEnvironment::Production, true);
    ASSERT_TRUE(Attribution::Start(config));
    // 1.25 is exact in binary, so the float clock prints as 1.25 in each line.
    Advance(1.25);

    Analytics::LogLevelStarted(1, "Level 1");
    Analytics::LogLevelComplete(2, 46.0f);
    Analytics::LogLevelFailed(3, "Gölet");
    Analytics::LogLevelRestart(3, "Gölet");
    Analytics::LogLevelSkipped(12);
    Analytics::LogRewardedVideoRewardReceived("X3 Mult ", 0);
    // The arguments after the event name are pairs of key and value, and the keys keep their
    // spaces and colons in the log.
    Analytics::LogEvent("level_completed", "Level Number: ", 1, "Level Name : ", "Level 1");
    Analytics::LogEvent("ab_experiment_group", "fever", 0);
    JsonValue params = JsonValue::Object();
    params.Set("item_name: ", "Dress 2");
    // The absent second argument leaves no field in the written line.
    Social::LogAppEvent("item_bought", std::nullopt, params);
    Attribution::TrackEvent(AttributionEvent("level_complete"));

    const std::vector<std::string> expected = {
        R"({"t":1.25,"sdk":"analytics","kind":"level","action":"started","level":1,"arg":"Level 1"})",
        R"({"t":1.25,"sdk":"analytics","kind":"level","action":"complete","level":2,"arg":46.0})",
        R"({"t":1.25,"sdk":"analytics","kind":"level","action":"failed","level":3,"arg":"Gölet"})",
        R"({"t":1.25,"sdk":"analytics","kind":"level","action":"restart","level":3,"arg":"Gölet"})",
        R"({"t":1.25,"sdk":"analytics","kind":"level","action":"skipped","level":12,"arg":null})",
        R"({"t":1.25,"sdk":"analytics","kind":"rv_reward","placement":"X3 Mult ","level":0})",
        R"({"t":1.25,"sdk":"analytics","kind":"event","name":"level_completed","params":{"Level Number: ":1,"Level Name : ":"Level 1"}})",
        R"({"t":1.25,"sdk":"analytics","kind":"event","name":"ab_experiment_group","params":{"fever":0}})",
        R"({"t":1.25,"sdk":"social","name":"item_bought","params":{"item_name: ":"Dress 2"}})",
        R"({"t":1.25,"sdk":"attribution","token":"level_complete"})",
    };
    // Comparing the whole list also shows that starting the services adds no event line of its
    // own.
    EXPECT_EQ(EventLog::Lines(), expected);
    std::string file;
    for (const std::string& line : expected) file += line + "\n";
    // The file holds the same lines in the same order, with a newline after the last one too.
    EXPECT_EQ(Read("events.jsonl"), file);
}

TEST_F(EventsTest, RealTimeAndScoresAreWrittenAsTheShortestFloatText) {
    Advance(0.1);
    Advance(1.13);  // t is the float real time, printed as that float
    // 12.3f is stored as about 12.30000019, but the line must show 12.3, the shortest text that
    // reads back as the same float.
    Analytics::LogLevelComplete(5, 12.3f);
    ASSERT_EQ(EventLog::Lines().size(), 1u);
    // The expected time is taken from the clock itself, so the check does not depend on how the
    // sum of 0.1 and 1.13 rounds.
    EXPECT_EQ(EventLog::Lines()[0],
              "{\"t\":" + ShortestText(Time::realtimeSinceStartup()) +
                  ",\"sdk\":\"analytics\",\"kind\":\"level\",\"action\":\"complete\",\"level\":5,\"arg\":12.3}");
}

TEST_F(EventsTest, ListenersHearEveryEventAndUserAcquisitionListenersTheirShare) {
    std::vector<std::string> all, ua;
    Analytics::eventLogged().Add([&](const GameEvent& e) { all.push_back(e.eventName + e.eventParams.Dump()); });
    Analytics::userAcquisitionEventLogged().Add([&](const GameEvent& e) { ua.push_back(e.eventName); });
    Analytics::LogLevelStarted(4, "Four");
    Analytics::LogLevelComplete(4, 10.5f);
    Analytics::LogRewardedVideoRewardReceived("RV Skip ", 4);
    Analytics::LogEvent("offer_Rv", "offer", "Pink");
    // Listeners get the level calls as named events with keys such as level_name and score, unlike
    // the action and arg fields of the log lines.
    EXPECT_EQ(all, (std::vector<std::string>{
                       R"(level_started{"level":4,"level_name":"Four"})",
                       R"(level_complete{"level":4,"score":10.5})",
                       R"(rv_reward_received{"placement":"RV Skip ","level":4})",
                       R"(offer_Rv{"offer":"Pink"})",
                   }));
    // Of the four events only the completed level and the reward belong here; offer_Rv does not,
    // despite the letters in its name.
    EXPECT_EQ(ua, (std::vector<std::string>{"level_complete", "rv_reward_received"}));
}

TEST_F(EventsTest, InitializedReachesEveryListenerOnceAMomentAfterStart) {
    World world;
    SdkServices services(sdk_testing::Headless(folder));
    world.AddModule(&services);
    int first = 0, second = 0;
    Analytics::AddInitializedListener([&] { ++first; });
    Analytics::AddInitializedListener([&] { ++second; });
    // The limit of 600 frames, 10 s, ends the loop if initialization does not come.
    int frame = 0;
    while (!Analytics::isInitialized() && frame < 600) world.Frame(1.0 / 60.0), ++frame;
    EXPECT_NEAR(frame, 30, 1);  // 0.5 s of real time at the headless frame
    // A further second of frames would expose a repeated notification.
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    int late = 0;
    // A listener added after initialization is called inside the add itself, with no frame in
    // between.
    Analytics::AddInitializedListener([&] { ++late; });
    EXPECT_EQ(late, 1);
    // services is declared after world and so destroyed first; the world must let go of it before
    // that.
    world.RemoveModule(&services);
}

TEST_F(EventsTest, SocialAndAttributionDropEventsUntilStartedAndNeverShowTheAppToken) {
    EXPECT_FALSE(Social::LogAppEvent("early", std::nullopt, JsonValue::Object()));
    EXPECT_FALSE(Attribution::TrackEvent(AttributionEvent("early")));
    EXPECT_TRUE(EventLog::Lines().empty());

    AttributionConfig bad("Not-A-Token!", AttributionEnvironment::Production, true);
    EXPECT_FALSE(Attribution::Start(bad));
    AttributionConfig config(Attribution::BuildAppToken(), AttributionEnvironment::Production, true);
    // The level is set before Start, so the debug lines searched below include whatever a verbose
    // start prints.
    config.SetLogLevel(AttributionLogLevel::Verbose);
    config.SetDefaultTracker(Attribution::BuildDefaultTracker());
    ASSERT_TRUE(Attribution::Start(config));
    EXPECT_EQ(Attribution::defaultTracker(), "organic");
    Attribution::TrackEvent(AttributionEvent("rv_reward_received"));
    // The rejected token is searched for as well, because a refusal message could repeat its
    // input.
    for (const std::string& line : Debug::Lines()) {
        EXPECT_EQ(line.find(Attribution::BuildAppToken()), std::string::npos) << line;
        EXPECT_EQ(line.find("Not-A-Token!"), std::string::npos) << line;
    }
    EXPECT_EQ(Read("events.jsonl").find(Attribution::BuildAppToken()), std::string::npos);
    for (const std::string& line : EventLog::Lines())
        EXPECT_EQ(line.find(Attribution::BuildAppToken()), std::string::npos) << line;
}
