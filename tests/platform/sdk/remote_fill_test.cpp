/*
 * Checks how a JSON file overwrites the fields of a settings struct once the advertising service
 * has initialized. A test writes the file, and FillAfterStart starts the services, steps frames
 * until the fill callback has run and returns the struct. That struct begins with the values from
 * Marked, so the tests can tell an untouched field from one that was reset.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/sdk/advertising.h"
#include "sdk_fixture.h"

using namespace engine;

namespace {

struct PlayerConfig {
    std::string ab_experiment_group;
    int interstitialStartLevel = 0;
    float interstitialTimer = 0;
    int bouquet = 0;
    int introvid = 0;
    int flower = 0;
    int bonus = 0;
    int obstacle = 0;
    int fever = 0;
    // Hands each field to the visitor by reference together with its key, which lets the visitor
    // write to it. The key must equal the name in the JSON file, and a field left out here cannot
    // be filled.
    template <class V>
    void Visit(V& v) {
        v("ab_experiment_group", ab_experiment_group);
        v("interstitialStartLevel", interstitialStartLevel);
        v("interstitialTimer", interstitialTimer);
        v("bouquet", bouquet);
        v("introvid", introvid);
        v("flower", flower);
        v("bonus", bonus);
        v("obstacle", obstacle);
        v("fever", fever);
    }
};

// Several values differ from the defaults, so a fill that reset unnamed fields would show:
// obstacle would drop from 7 to 0.
PlayerConfig Marked() {
    PlayerConfig c;
    c.ab_experiment_group = "before";
    c.interstitialTimer = 2.5f;
    c.obstacle = 7;
    c.fever = 0;
    return c;
}

class RemoteFillTest : public sdk_testing::SdkTest {
protected:
    // Starts the services and runs frames until the fill has happened.
    PlayerConfig FillAfterStart(std::optional<std::string> file) {
        PlayerConfig config = Marked();
        World world;
        SdkServices services(sdk_testing::Headless(folder, AdMode::Fill, std::move(file)));
        world.AddModule(&services);
        bool filled = false;
        // The callback refers to locals, so it must run during the frames below, before this
        // function returns.
        Advertising::RunWhenInitialized([&] {
            Advertising::FillFromRemote(config);
            filled = true;
        });
        for (int i = 0; i < 40; ++i) world.Frame(1.0 / 60.0);
        // A fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(filled);
        world.RemoveModule(&services);
        return config;
    }
};

void ExpectUnchanged(const PlayerConfig& c) {
    EXPECT_EQ(c.ab_experiment_group, "before");
    EXPECT_EQ(c.interstitialTimer, 2.5f);
    EXPECT_EQ(c.obstacle, 7);
    EXPECT_EQ(c.fever, 0);
    EXPECT_EQ(c.bonus, 0);
}

}  // namespace

TEST_F(RemoteFillTest, OnlyFieldsNamedInTheFileChangeConvertedToTheirTypes) {
    // Quoted numbers are converted, "0.75" to 0.75 and "2" to 2, true becomes 1, and the key
    // without a matching field is passed over.
    Write("remote_config.json", R"({"fever":1,"unknown":5,"interstitialTimer":"0.75","bonus":"2","flower":true})");
    PlayerConfig c = FillAfterStart(std::nullopt);
    EXPECT_EQ(c.fever, 1);
    EXPECT_EQ(c.interstitialTimer, 0.75f);
    EXPECT_EQ(c.bonus, 2);
    EXPECT_EQ(c.flower, 1);
    EXPECT_EQ(c.ab_experiment_group, "before");
    EXPECT_EQ(c.obstacle, 7);
    EXPECT_EQ(c.bouquet, 0);
}

TEST_F(RemoteFillTest, TheCommandLineFileWinsOverTheDataFolder) {
    Write("remote_config.json", R"({"fever":1})");
    Write("other.json", R"({"ab_experiment_group":"B","obstacle":0})");
    PlayerConfig c = FillAfterStart(folder + "/other.json");
    EXPECT_EQ(c.ab_experiment_group, "B");
    EXPECT_EQ(c.obstacle, 0);
    // fever stays 0 although the data folder's file says 1, so the two files are not merged.
    EXPECT_EQ(c.fever, 0);
}

TEST_F(RemoteFillTest, AMissingOrMalformedFileChangesNothingAndLogsOneLine) {
    // No file, a cut-off object, an array, a bare string and two objects in a row. In the last
    // case even the first, complete object must not be applied.
    const char* files[] = {nullptr, "{\"fever\":1,", "[{\"fever\":1}]", "\"fever\"", "{\"fever\":1} {\"bonus\":1}"};
    for (const char* text : files) {
        SCOPED_TRACE(text ? text : "(no file)");
        // SetUp runs once for the whole test, so each case clears the services, debug lines and
        // clock again; the line count below then covers that case alone.
        SdkServices::ResetAll();
        Debug::Clear();
        Time::Reset();
        std::remove((folder + "/remote_config.json").c_str());
        if (text) Write("remote_config.json", text);
        PlayerConfig c = FillAfterStart(std::nullopt);
        ExpectUnchanged(c);
        ASSERT_EQ(Debug::Lines().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(Debug::Lines()[0].rfind("Remote config: ", 0), 0u);
    }
}
