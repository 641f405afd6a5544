// Whole runs of the real program headless, from a fresh data folder: what
// it prints, logs, stores and reports, and how it ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/storage/files.h"
#include "platform/storage/json_value.h"
#include "platform/storage/stored_settings.h"
#include "tests/scenarios/scenario_fixture.h"

namespace {

using namespace scenarios;
namespace fs = std::filesystem;
using engine::JsonValue;

TEST_F(ScenarioTest, AFreshInstallStartsAtLevelOne) {
    fs::path report = root / "report.json";
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--seconds", "2", "--report", report.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Level count küçük\n1\n"), std::string::npos) << r.out;
    std::string log = Read(data / "debug.log");
    EXPECT_NE(log.find("Level count küçük\n1\n"), std::string::npos) << log;

    JsonValue rep = Report(report);
    EXPECT_EQ(rep.Find("frames")->intValue(), 120);
    EXPECT_EQ(rep.Find("scene")->Dump(), R"({"name":"Level1","number":1})");
    EXPECT_EQ(rep.Find("level")->Dump(),
              R"({"playerName":"Player","currentLevel":1,"lastLevel":1,"currentLevelIndex":1,"levelIndex":1,)"
              R"("loadBonusLevel":false,"gameRunning":false,"restarted":false})");
    EXPECT_EQ(rep.Find("timeScale")->realValue(), 0.0) << "the first instruction is on screen";
    EXPECT_EQ(rep.Find("results")->items().size(), 0u);
    const JsonValue* texts = rep.Find("texts");
    EXPECT_EQ(texts->Find("LevelNumber")->stringValue(), "1");
    EXPECT_EQ(texts->Find("LevelCountText")->stringValue(), "Level 1");
    EXPECT_EQ(texts->Find("TapPromptText")->stringValue(), "TAP TO START");
    EXPECT_NE(texts->Find("InstructionText1"), nullptr);
    const auto& log2 = rep.Find("debugLog")->items();
    EXPECT_NE(std::find(log2.begin(), log2.end(), JsonValue("Level count küçük")), log2.end());
    std::vector<std::string> timeline;
    for (const JsonValue& e : rep.Find("timeline")->items())
        timeline.push_back(e.Find("what")->stringValue() + " " + e.Find("name")->stringValue());
    EXPECT_EQ(timeline, (std::vector<std::string>{"scene Main", "scene Level1", "show LevelBar", "show Instruction",
                                                  "show OkButton"}));
    int ab = 0;
    for (const JsonValue& e : rep.Find("events")->items())
        if (e.Find("name") && e.Find("name")->stringValue() == "ab_experiment_group") ++ab;
    EXPECT_EQ(ab, 2);
}

// The local advertising service is ready before the loading scene's first
// frame, so the A/B record is filled from the remote values before level 1
// starts, and level 1's two "ab_experiment_group" events carry them.
TEST_F(ScenarioTest, TheFirstLevelPlaysByTheRemoteValues) {
    fs::create_directories(data);
    ASSERT_TRUE(engine::Files::WriteAllText((data / "remote_config.json").string(),
                                            R"({"ab_experiment_group":"B","obstacle":1,"fever":2})")
                    .ok());
    fs::path report = root / "report.json";
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--seconds", "2", "--report", report.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> ab;
    JsonValue rep = Report(report);
    for (const JsonValue& e : rep.Find("events")->items())
        if (e.Find("name") && e.Find("name")->stringValue() == "ab_experiment_group")
            ab.push_back(e.Find("params")->Dump());
    EXPECT_EQ(ab, (std::vector<std::string>{R"({"obstacle":1})", R"({"fever":2})"}));
}

// The autopilot wins level 1 (its scripted end), presses next, loses level
// 2 and presses retry; --levels ends the run at the third result.
TEST_F(ScenarioTest, TheAutopilotPlaysThroughResults) {
    std::string content = ScriptedResultsContent(3);
    fs::path report = root / "report.json";
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--autopilot", "--levels", "3", "--seconds", "60",
                       "--report", report.string()},
                      content);
    ASSERT_EQ(r.status, 0) << r.err;
    JsonValue rep = Report(report);
    const auto& results = rep.Find("results")->items();
    ASSERT_EQ(results.size(), 3u);
    std::vector<std::string> seen;
    for (const JsonValue& e : results)
        seen.push_back(e.Find("outcome")->stringValue() + " " + std::to_string(e.Find("levelIndex")->intValue()) + " " +
                       std::to_string(e.Find("scene")->intValue()));
    EXPECT_EQ(seen, (std::vector<std::string>{"complete 1 1", "fail 2 2", "fail 2 2"}));
    EXPECT_LT(rep.Find("frames")->intValue(), 3600) << "the run ended at the third result";
    EXPECT_EQ(rep.Find("level")->Find("levelIndex")->intValue(), 2);
    EXPECT_EQ(rep.Find("level")->Find("currentLevelIndex")->intValue(), 2);
    std::string log = Read(data / "debug.log");
    EXPECT_NE(log.find("Restart Level\n2\n"), std::string::npos) << log;
    std::vector<std::string> shows;
    for (const JsonValue& e : rep.Find("timeline")->items())
        if (e.Find("what")->stringValue() != "hide") shows.push_back(e.Find("name")->stringValue());
    for (const char* expected :
         {"Countdown", "Instruction", "OkButton", "LevelCompleted", "LevelFail", "complete", "fail"})
        EXPECT_NE(std::find(shows.begin(), shows.end(), expected), shows.end()) << expected;
}

TEST_F(ScenarioTest, HeadlessRunsRepeatFrameForFrame) {
    std::string content = ScriptedResultsContent(2);
    auto once = [&](const char* name) {
        fs::path report = root / name;
        fs::remove_all(data);
        Outcome r = Start({"--headless", "--data-dir", data.string(), "--autopilot", "--seconds", "12", "--clock-start",
                           "1700000000000", "--report", report.string()},
                          content);
        EXPECT_EQ(r.status, 0) << r.err;
        return Read(report);
    };
    std::string first = once("a.json"), second = once("b.json");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

// The shipped levels draw from the shared generator while they are built
// (diamond fields, rivals' names) before any reseed: two runs must still
// agree.
TEST_F(ScenarioTest, ShippedLevelsRepeatFromTheSameClockStart) {
    auto once = [&](const char* name, const char* clock) {
        fs::path report = root / name;
        fs::remove_all(data);
        Outcome r = Start({"--headless", "--data-dir", data.string(), "--autopilot", "--levels", "2", "--clock-start",
                           clock, "--report", report.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        return Read(report);
    };
    std::string first = once("a.json", "1700000000000"), second = once("b.json", "1700000000000");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

// The whole shipped sequence from a fresh install: the twelve scenes in
// order with the bonus scene at every fifth level number, then the wrap to
// scene 9; the report and the stored counters tell the same story.
TEST_F(ScenarioTest, AnAutopilotRunPlaysTheLevelSequenceAndWraps) {
    fs::path report = root / "report.json";
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--autopilot", "--levels", "16", "--seconds", "1500",
                       "--report", report.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    JsonValue rep = Report(report);
    std::vector<int> scenes, levels;
    for (const JsonValue& e : rep.Find("results")->items()) {
        EXPECT_EQ(e.Find("outcome")->stringValue(), "complete") << "level " << e.Find("levelIndex")->intValue();
        scenes.push_back(static_cast<int>(e.Find("scene")->intValue()));
        levels.push_back(static_cast<int>(e.Find("levelIndex")->intValue()));
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 3, 4, 28, 5, 6, 7, 8, 28, 9, 10, 11, 12, 28, 9}));
    std::vector<std::string> loads;
    for (const JsonValue& e : rep.Find("timeline")->items())
        if (e.Find("what")->stringValue() == "scene" && e.Find("name")->stringValue() != "Main")
            loads.push_back(e.Find("name")->stringValue());
    ASSERT_GE(loads.size(), 16u);
    EXPECT_EQ(loads[4], "BonusLevel");
    EXPECT_EQ(loads[15], "Level9");

    engine::StoredSettings stored((data / engine::StoredSettings::kFileName).string());
    EXPECT_EQ(stored.GetInt("LevelIndex"), 17);
    EXPECT_EQ(stored.GetInt("CurrentLevelIndex"), 10);  // scene 10 is next
    EXPECT_EQ(stored.GetInt("CurrentLevel"), 9);
    EXPECT_EQ(stored.GetInt("LastLevel"), 9);
    EXPECT_EQ(stored.GetInt("currentBonus"), 0);
    int paid = 0;
    for (const JsonValue& e : rep.Find("results")->items()) paid += static_cast<int>(e.Find("reward")->intValue());
    EXPECT_EQ(stored.GetInt("diamondCount"), paid);
}

// A slow phone: at 20 frames a second the same bot, through the same input
// path, wins every shipped level as it does at 60.
TEST_F(ScenarioTest, AtTwentyFramesASecondTheAutopilotStillWinsTheShippedLevels) {
    fs::path report = root / "report.json";
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--autopilot", "--frame-time", "0.05", "--levels",
                       "14", "--seconds", "1500", "--report", report.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    JsonValue rep = Report(report);
    std::vector<int> scenes;
    for (const JsonValue& e : rep.Find("results")->items()) {
        EXPECT_EQ(e.Find("outcome")->stringValue(), "complete") << "scene " << e.Find("scene")->intValue();
        scenes.push_back(static_cast<int>(e.Find("scene")->intValue()));
    }
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 3, 4, 28, 5, 6, 7, 8, 28, 9, 10, 11, 12}));
    // A twentieth of a second a frame: a third of the frames for the same time.
    EXPECT_NEAR(rep.Find("frames")->realValue(), rep.Find("seconds")->realValue() * 20, 2);
}

TEST_F(ScenarioTest, ScriptedPressesReachButtonsByName) {
    fs::path input = root / "input.json", report = root / "report.json";
    // The first press once the level is up: the loading scene builds it a part a frame.
    ASSERT_TRUE(engine::Files::WriteAllText(input.string(),
                                            R"({"events":[{"at":0.7,"press":"PlayButton"},{"at":2,"press":"OkButton"},)"
                                            R"({"at":2.5,"press":"NoSuchButton"}]})")
                    .ok());
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--input", input.string(), "--seconds", "6",
                       "--report", report.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    JsonValue rep = Report(report);
    EXPECT_TRUE(rep.Find("level")->Find("gameRunning")->boolValue());
    EXPECT_FLOAT_EQ(static_cast<float>(rep.Find("timeScale")->realValue()), 1.15f);
}

TEST_F(ScenarioTest, AnInvalidLevelFileStopsTheGameWithOneLine) {
    fs::path content = root / "content";
    fs::create_directories(content / "levels");
    std::string text = Read(SourceDir() + "/content/levels/01.json");
    size_t at = text.find("\"TrackStraight\"");
    text.replace(at, 15, "\"Trampoline\"");
    ASSERT_TRUE(engine::Files::WriteAllText((content / "levels" / "01.json").string(), text).ok());
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--frames", "5"}, content.string());
    EXPECT_EQ(r.status, 1);
    std::string path = (content / "levels" / "01.json").string();
    EXPECT_EQ(r.err, "altar-dash: " + path + ": track[0].model: unknown track piece 'Trampoline'\n");
}

TEST_F(ScenarioTest, AShopCatalogueThatDoesNotValidateStopsTheGameWithOneLine) {
    fs::path content = root / "content";
    fs::copy(SourceDir() + "/content", content, fs::copy_options::recursive);
    std::string path = (content / "shop" / "catalogue.json").string();
    std::string text = Read(path);
    size_t at = text.find("\"dressID\": 1");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 12, "\"dressID\": 7");
    ASSERT_TRUE(engine::Files::WriteAllText(path, text).ok());
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--frames", "5"}, content.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "altar-dash: " + path + ": shopItems[7] \"dressID\" must name one of the bride's 5 dresses\n");
}

// A fresh data folder gets the three save files, the defaults owned and
// selected; the next run reads them and leaves them as they are.
TEST_F(ScenarioTest, AFreshDataFolderGetsTheThreeSaveFiles) {
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--frames", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string shop = Read((data / "ShopSystemData.txt").string());
    EXPECT_EQ(shop.rfind(R"({"shopItems":[{"itemName":"Light","isSelected":true,"isBought":true},)", 0), 0u) << shop;
    EXPECT_NE(shop.find(R"({"itemName":"Classic Ball Gown","isSelected":true,"isBought":true,"type":1})"),
              std::string::npos);
    EXPECT_NE(shop.find(R"({"itemName":"Long Chestnut","isSelected":true,"isBought":true,"type":2})"),
              std::string::npos);
    EXPECT_EQ(Read((data / "VersionData.txt").string()),
              R"({"versionNumber":1.0,"clearAllSettings":false,"clearShopSystemData":false,)"
              R"("updateShopSystemData":true,"clearUnlockedSystemData":false,"updateUnlockedSystemData":true})");
    EXPECT_EQ(Read((data / "UnlockedSystemData.txt").string()).rfind(R"({"unlockedItems":[{"itemName":)", 0), 0u);
    auto before = fs::last_write_time(data / "ShopSystemData.txt");
    r = Start({"--headless", "--data-dir", data.string(), "--frames", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read((data / "ShopSystemData.txt").string()), shop);
    EXPECT_EQ(fs::last_write_time(data / "ShopSystemData.txt"), before);
}

// What the game must read or append to is a regular file: a FIFO or a
// device in its place ends the start with one line instead of a hang, and so
// do a store SQLite cannot open and a screenshot that cannot be written.
TEST_F(ScenarioTest, FilesTheGameCannotUseEndTheRunWithOneLine) {
    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> setUp;  // the run's extra options
        const char* says;
    };
    auto fifo = [&](const fs::path& at) {
        fs::create_directories(at.parent_path());
        EXPECT_EQ(mkfifo(at.c_str(), 0644), 0);
    };
    Case cases[] = {
        {"events on a FIFO",
         [&] {
             fifo(data / "events.jsonl");
             return std::vector<std::string>{};
         },
         "events.jsonl is not a regular file"},
        {"debug log on a FIFO",
         [&] {
             fifo(data / "debug.log");
             return std::vector<std::string>{};
         },
         "debug.log is not a regular file"},
        {"input script on a FIFO",
         [&] {
             fifo(root / "script.json");
             return std::vector<std::string>{"--input", (root / "script.json").string()};
         },
         "script.json is not a regular file"},
        {"input script from a device",
         [&] {
             return std::vector<std::string>{"--input", "/dev/zero"};
         },
         "/dev/zero is not a regular file"},
        {"remote values on a FIFO",
         [&] {
             fifo(data / "remote_config.json");
             return std::vector<std::string>{};
         },
         "remote_config.json is not a regular file"},
        {"a store SQLite cannot open",
         [&] {
             fs::path deep = root;
             while (deep.string().size() < 600) deep /= std::string(60, 'd');
             data = deep;
             return std::vector<std::string>{};
         },
         "cannot open the stored settings"},
        {"a screenshot that cannot be written",
         [&] {
             return std::vector<std::string>{"--screenshot", (root / "no/such/folder/shot.png").string()};
         },
         "cannot write the screenshot"},
    };
    const fs::path base = data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "data");
        fs::remove(root / "script.json");
        data = base;
        std::vector<std::string> args = c.setUp();
        std::vector<std::string> all = {"--headless", "--data-dir", data.string(), "--frames", "3"};
        all.insert(all.end(), args.begin(), args.end());
        Outcome r = Start(all);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    data = base;
}

// Play goes on from scene 9 once the levels run out: a folder of fewer has
// nowhere to go after its last level, and an open-ended run refuses it.
TEST_F(ScenarioTest, ALevelSetThatCannotWrapStopsTheGameWithOneLine) {
    fs::path content = root / "content";
    fs::create_directories(content / "levels");
    fs::copy_file(SourceDir() + "/content/names.txt", content / "names.txt");
    for (const char* name : {"01.json", "02.json"})
        fs::copy_file(SourceDir() + "/content/levels/" + name, content / "levels" / name);
    Outcome r = Start({"--headless", "--data-dir", data.string()}, content.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "altar-dash: " + (content / "levels").string() +
                         ": 2 level files; play wraps to level 9 once they run out, so at least nine are needed\n");
}

TEST_F(ScenarioTest, BadOptionsGiveUsageAndStatusTwo) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--levels", "0"},
                                          {"--bogus"},
                                          {"--ads", "maybe"},
                                          {"--frame-time", "0"},
                                          {"--frame-time", "1"},
                                          {"--seconds", "1.7e17"},
                                          {"--at", "1e300"}}) {
        Outcome r = Start(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.err.find("--autopilot"), std::string::npos) << "usage follows the error";
    }
    Outcome help = Start({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--autopilot", "--levels", "--report", "--input", "--clock-start"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

}  // namespace

// Level 4 with the autopilot: she takes wedding items on her way, the result
// screen's boost counts them, and with all four at once her fever runs, in
// the default variant of the remote values. With fever switched off remotely
// no level has it (the remote values are read from the level after the
// first, as they reach the game while the first loads).
TEST_F(ScenarioTest, FeverRunsAboveLevelThreeInTheDefaultVariantOnly) {
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        fs::remove_all(data);
        fs::create_directories(data);
        {
            engine::StoredSettings stored((data / engine::StoredSettings::kFileName).string());
            for (const char* key : {"CurrentLevel", "CurrentLevelIndex", "LevelIndex"}) stored.SetInt(key, 4);
            stored.SetInt("LastLevel", 3);
        }
        fs::path remote = root / "remote.json", report = root / "report.json";
        ASSERT_TRUE(engine::Files::WriteAllText(remote.string(), "{\"fever\":" + std::to_string(variant) + "}").ok());
        const std::string levels = variant == 0 ? "1" : "3";
        Outcome r = Start({"--headless", "--data-dir", data.string(), "--autopilot", "--levels", levels, "--seconds",
                           "200", "--remote-config", remote.string(), "--report", report.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        JsonValue rep = Report(report);
        const auto& results = rep.Find("results")->items();
        ASSERT_EQ(results.size(), variant == 0 ? 1u : 3u);
        const JsonValue& first = results[0];
        EXPECT_EQ(first.Find("levelIndex")->intValue(), 4);
        EXPECT_EQ(first.Find("outcome")->stringValue(), "complete");
        int collected = 0;
        for (const char* item : {"veil", "dress", "bouquet", "heels"})
            collected += static_cast<int>(first.Find("collected")->Find(item)->intValue());
        EXPECT_GE(collected, 4);
        EXPECT_GT(first.Find("boost")->intValue(), 0);
        std::vector<std::string> outfit;
        for (const JsonValue& e : rep.Find("timeline")->items())
            if (e.Find("what")->stringValue() == "outfit") outfit.push_back(e.Find("name")->stringValue());
        EXPECT_NE(std::find(outfit.begin(), outfit.end(), "picked dress"), outfit.end());
        if (variant == 0) {
            EXPECT_TRUE(first.Find("fever")->boolValue());
            EXPECT_NE(std::find(outfit.begin(), outfit.end(), "fever start"), outfit.end());
            EXPECT_NE(std::find(outfit.begin(), outfit.end(), "fever end"), outfit.end());
        } else {
            for (size_t k = 1; k < results.size(); ++k) EXPECT_FALSE(results[k].Find("fever")->boolValue()) << k;
        }
    }
}

namespace {

// A name typed by script survives two levels and a restart: the store, the
// standings and every result of the report carry it.
TEST_F(ScenarioTest, ATypedNameLastsThroughLevelsAndARestart) {
    std::string content = ScriptedResultsContent(3);
    fs::path input = root / "input.json", report = root / "report.json", again = root / "again.json";
    // The name field sits near the top of the level screen; a tap focuses it
    // once the level is up (the loading scene builds it a part a frame).
    ASSERT_TRUE(engine::Files::WriteAllText(input.string(), R"({"events":[{"at":0.7,"tap":[0.5,0.214]},)"
                                                            R"({"at":0.9,"type":"Zoë 美玲 "},{"at":1.1,"key":"Return"}]})")
                    .ok());
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--input", input.string(), "--autopilot", "--levels",
                       "2", "--seconds", "60", "--report", report.string()},
                      content);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string name = "Zoë 美玲 ";
    JsonValue rep = Report(report);
    const auto& results = rep.Find("results")->items();
    ASSERT_EQ(results.size(), 2u);
    for (const JsonValue& e : results) {
        EXPECT_EQ(e.Find("playerName")->stringValue(), name);
        EXPECT_EQ(e.Find("rivalNames")->items().size(), 3u);
    }
    {
        engine::StoredSettings prefs((data / "prefs.sqlite3").string());
        EXPECT_EQ(prefs.GetString("playerName", "Player"), name);
    }

    // A restart: the loading scene reads the stored name into the next level.
    r = Start({"--headless", "--data-dir", data.string(), "--autopilot", "--levels", "1", "--seconds", "60",
               "--report", again.string()},
              content);
    ASSERT_EQ(r.status, 0) << r.err;
    rep = Report(again);
    EXPECT_EQ(rep.Find("level")->Find("playerName")->stringValue(), name);
    ASSERT_EQ(rep.Find("results")->items().size(), 1u);
    EXPECT_EQ(rep.Find("results")->items()[0].Find("playerName")->stringValue(), name);
    bool listed = false;
    for (const engine::JsonMember& m : rep.Find("texts")->members())
        listed = listed || (m.key.rfind("StandingName", 0) == 0 && m.value.stringValue() == name);
    EXPECT_TRUE(listed) << rep.Find("texts")->Dump();
}

// Level 3 is a bouquet level: from a data folder seeded at level 3, a
// script starts the race and taps the speed meter, the bot steers, and the
// finale runs to the catch. The stored wallet grows by the level's reward,
// which pays 10 a point of the throw's score and at least one bouquet.
TEST_F(ScenarioTest, AScriptedTapThrowsTheBouquetOfLevelThreeAndTheWalletTakesTheReward) {
    constexpr int kWallet = 200;
    fs::create_directories(data);
    {
        engine::StoredSettings stored((data / engine::StoredSettings::kFileName).string());
        for (const char* key : {"CurrentLevel", "CurrentLevelIndex", "LevelIndex"}) stored.SetInt(key, 3);
        stored.SetInt("LastLevel", 2);
        stored.SetInt("diamondCount", kWallet);
    }
    // The start, then a tap every quarter second from after the race's end
    // on: the first once the meter is up stops its needle, the rest are ignored.
    std::string events = R"({"at":1,"press":"StartArea"})";
    for (int k = 0; k < 4 * 40; ++k) events += ",{\"at\":" + std::to_string(26 + k * 0.25) + ",\"tap\":[0.5,0.5]}";
    fs::path input = root / "input.json", report = root / "report.json";
    ASSERT_TRUE(engine::Files::WriteAllText(input.string(), "{\"events\":[" + events + "]}").ok());
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--input", input.string(), "--autopilot", "--levels",
                       "1", "--seconds", "90", "--report", report.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    JsonValue rep = Report(report);
    const auto& results = rep.Find("results")->items();
    ASSERT_EQ(results.size(), 1u) << rep.Find("timeline")->Dump();
    const JsonValue& level = results[0];
    EXPECT_EQ(level.Find("levelIndex")->intValue(), 3);
    EXPECT_EQ(level.Find("outcome")->stringValue(), "complete");
    ASSERT_TRUE(level.Find("throwScore")->isNumber());
    int64_t score = level.Find("throwScore")->intValue();
    EXPECT_GE(score, 1);
    EXPECT_LE(score, 10);
    EXPECT_GE(level.Find("collected")->Find("bouquet")->intValue(), 1);
    int64_t reward = level.Find("reward")->intValue();
    EXPECT_GE(reward, 10 * score + 3);
    engine::StoredSettings prefs((data / "prefs.sqlite3").string());
    EXPECT_EQ(prefs.GetInt("diamondCount", 0), kWallet + reward);
    // The finale's moments, in order, before the result.
    std::vector<std::string> moments;
    for (const JsonValue& e : rep.Find("timeline")->items()) {
        const std::string what = e.Find("what")->stringValue();
        if (what == "bouquet") moments.push_back(e.Find("name")->stringValue());
        if (what == "bouquet" && e.Find("name")->stringValue() == "tap") EXPECT_EQ(e.Find("score")->intValue(), score);
        if (what == "result") moments.push_back("result");
    }
    EXPECT_EQ(moments, (std::vector<std::string>{"walk", "tap", "throw", "catch", "result"}));
}

}  // namespace

// From a fresh data folder through level 6 with every video filling: the
// bot claims the triple reward on level 2 and skips the lost level 4.
TEST_F(ScenarioTest, TheVideosTripleARewardAndSkipALevelThroughLevelSix) {
    std::string content = LevelsEndingOnTheirOwn({true, true, true, false, true, true}, 1.5f);
    fs::path report = root / "report.json";
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--autopilot", "--ads", "fill", "--autopilot-press",
                       "2:Claimx3Button,4:SkipButton", "--levels", "6", "--seconds", "400", "--report",
                       report.string()},
                      content);
    ASSERT_EQ(r.status, 0) << r.err;
    JsonValue rep = Report(report);
    const auto& results = rep.Find("results")->items();
    ASSERT_EQ(results.size(), 6u);
    std::vector<std::string> seen;
    int rewards = 0, level2Reward = 0;
    for (const JsonValue& e : results) {
        const int level = static_cast<int>(e.Find("levelIndex")->intValue());
        seen.push_back(std::to_string(level) + " " + e.Find("outcome")->stringValue());
        rewards += static_cast<int>(e.Find("reward")->intValue());
        if (level == 2) level2Reward = static_cast<int>(e.Find("reward")->intValue());
    }
    // The skip plays level 5 next: level 4 is never retried.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 complete", "2 complete", "3 complete", "4 fail", "5 complete",
                                              "6 complete"}));
    // The wallet: every level's reward, and twice level 2's more for the triple reward.
    const JsonValue* stored = rep.Find("stored");
    EXPECT_EQ(stored->Find("diamondCount")->intValue(), rewards + 2 * level2Reward);
    // The counters: six level numbers played, the skip counted as one. The
    // level bar's fifth slot made level 6 the bonus scene, which takes no
    // place in the sequence; and each pass through the loading scene reads
    // "LastLevel" back before a level stores it, so it keeps its first value
    // (these levels end during their countdowns: no race starts behind the
    // result, and the race flag is clear at every pass).
    std::vector<int> scenes;
    for (const JsonValue& e : results) scenes.push_back(static_cast<int>(e.Find("scene")->intValue()));
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 3, 4, 5, 28}));
    EXPECT_EQ(stored->Find("LevelIndex")->intValue(), 7);
    EXPECT_EQ(stored->Find("CurrentLevelIndex")->intValue(), 6);
    EXPECT_EQ(stored->Find("LastLevel")->intValue(), 1);


    auto videos = [&](int k, const char* what) {
        std::vector<std::string> names;
        for (const JsonValue& v : results[k].Find("videos")->Find(what)->items()) names.push_back(v.stringValue());
        return names;
    };
    EXPECT_EQ(videos(1, "granted"), (std::vector<std::string>{"Currency Multiplier Placement"}));
    EXPECT_EQ(videos(1, "shown"), (std::vector<std::string>{"Currency Multiplier Placement"}));
    EXPECT_EQ(videos(3, "offered"),
              (std::vector<std::string>{"Currency Multiplier Placement", "Skip Level Placement"}));
    EXPECT_EQ(videos(3, "granted"), (std::vector<std::string>{"Skip Level Placement"}));
    for (int k : {0, 2, 4, 5}) EXPECT_TRUE(videos(k, "granted").empty()) << k;

    // The unlock of levels 2 to 5 took the completed levels only: the skipped one made no step.
    const JsonValue* unlock = results[4].Find("unlock");
    ASSERT_TRUE(unlock && unlock->isObject());
    EXPECT_EQ(unlock->Find("name")->stringValue(), "Pearl Tiara");
    EXPECT_EQ(unlock->Find("percentage")->realValue(), 75.0);
    EXPECT_FALSE(unlock->Find("unlocked")->boolValue());
    EXPECT_EQ(results[2].Find("offer")->stringValue(), "Golden Hour Bride");
    EXPECT_TRUE(results[1].Find("offer")->isNull());

    std::vector<std::string> paid, reviews;
    for (const JsonValue& e : rep.Find("events")->items()) {
        const JsonValue* kind = e.Find("kind");
        if (!kind) continue;
        if (kind->stringValue() == "rv_reward" && e.Find("sdk")->stringValue() == "analytics")
            paid.push_back(e.Find("placement")->stringValue() + std::to_string(e.Find("level")->intValue()));
        if (e.Find("sdk")->stringValue() == "review") reviews.push_back(kind->stringValue());
    }
    EXPECT_EQ(paid, (std::vector<std::string>{"X3 Mult 2", "RV Skip 4"}));
    EXPECT_EQ(reviews, (std::vector<std::string>{"request_flow", "launch_flow"})) << "once, at level 6";
    const auto& log = rep.Find("debugLog")->items();
    for (const char* line : {"Displayed Rewarded Ad :: Ad Unit ID = altar-rewarded-local",
                             "Closed Rewarded Ad :: Ad Unit ID = altar-rewarded-local"})
        EXPECT_EQ(std::count(log.begin(), log.end(), JsonValue(line)), 2) << line;
}
