// Level files: the shipped ones load, a bad one is refused with a message
// naming the file and the field, and a level scene is built from a good one.
#include <unistd.h>

#include <filesystem>

#include "game/flow/level.h"
#include "game/flow/trigger_events.h"
#include "game/scenes/level_scene.h"
#include "platform/storage/files.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

std::string SourceDir() {
    const char* dir = std::getenv("ALTAR_SOURCE_DIR");
    return dir ? dir : ".";
}

TEST_F(GameTest, TheShippedLevelsLoadAsScenesOneByOne) {
    auto set = LoadLevelSet(SourceDir() + "/content/levels");
    ASSERT_TRUE(set.ok()) << set.error();
    ASSERT_GE(set->levels.size(), 2u);
    for (const auto& level : set->levels) {
        EXPECT_FALSE(level->levelName.empty()) << level->path;
        EXPECT_EQ(level->starts.size(), 4u) << level->path;
    }
}

struct BadCase {
    const char* name;
    std::string text;
    std::string message;  // after "bad.json: "
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(GameTest, ABadFileIsRefusedNamingTheFileAndTheField) {
    std::string good = LevelJson();
    std::vector<BadCase> cases = {
        {"NotJson", "{\"levelName\":", "malformed JSON"},
        {"NoName", Replace(good, "\"levelName\":\"Test Level\",", ""), "levelName: missing"},
        {"UnknownPiece", Replace(good, "\"model\":\"TrackStraight\"", "\"model\":\"Trampoline\""),
         "track[0].model: unknown track piece 'Trampoline'"},
        {"ThreeStarts", Replace(good, "[[0,0,1],[-1,0,1],[1,0,1],[0,0,0]]", "[[0,0,1],[-1,0,1],[1,0,1]]"),
         "starts: needs four start positions"},
        {"BadPoint", Replace(good, "\"kissPoint\":[0,0.28,20]", "\"kissPoint\":[0,\"up\",20]"),
         "kissPoint[1]: expected a number"},
        {"PastAFloat", Replace(good, "\"position\":[0,0,10]", "\"position\":[1e56,0,10]"),
         "track[0].position[0]: number out of range"},
        {"NoCamera", Replace(good, "\"follow\":{\"position\":[0,4,-5],\"lookAt\":[0,1,4]}", "\"x\":1"),
         "camera.follow: missing"},
        {"UnknownModel", LevelJson(R"("obstacles":[{"model":"Piano","position":[0,0,5]}],)"),
         "obstacles[0].model: unknown model 'Piano'"},
        {"UnknownOperation",
         LevelJson(R"("events":{"levelStart":[{"target":"UIController","operation":"UIController.Explode"}]},)"),
         "events.levelStart[0].operation: unknown operation 'UIController.Explode'"},
        {"UnknownTarget",
         LevelJson(
             R"("events":{"levelEnd":[{"target":"Nobody","operation":"GameObject.SetActive","argument":true}]},)"),
         "events.levelEnd[0].target: no object named 'Nobody'"},
        {"NegativeDelay",
         LevelJson(
             R"("triggers":[{"name":"T","position":[0,0,3],"events":[{"target":"T","operation":"GameObject.SetActive","argument":false,"delay":-1}]}],)"),
         "triggers[0].events[0].delay: must be 0 or more"},
        {"BonusFlagAsText", LevelJson("\"isBonusLevel\":\"yes\","), "isBonusLevel: expected true or false"},
        {"GeneratorRangeZero",
         LevelJson(R"("generators":[{"name":"G","kind":"items","position":[0,0,3],"count":4,"spacing":2,"range":0}],)"),
         "generators[0].range: must be above 0"},
        {"GeneratorUnknownTemplate",
         LevelJson(R"("generators":[{"name":"G","kind":"items","position":[0,0,3],"templates":["Piano"]}],)"),
         "generators[0].templates[0]: unknown model 'Piano'"},
        {"LaneWithoutCatcher",
         LevelJson(
             R"("bouquetLane":{"throwPoint":{"position":[0,0,22]},"camera":{"position":[0,3,18],"lookAt":[0,1,30]},
             "landing":[0,0,32],"father":{"position":[2,0,34]},"groom":{"position":[-2,0,34]}},)"),
         "bouquetLane.catcher: missing"},
    };
    for (const BadCase& c : cases) {
        auto parsed = ParseLevelFile("bad.json", c.text, LevelScreenNames());
        ASSERT_FALSE(parsed.ok()) << c.name;
        EXPECT_EQ(parsed.error().rfind("bad.json: " + c.message, 0), 0u) << c.name << ": " << parsed.error();
        EXPECT_EQ(parsed.error().find('\n'), std::string::npos) << c.name;
    }
}

TEST_F(GameTest, TheLevelSetStopsAtTheFirstBadFile) {
    auto dir = std::filesystem::temp_directory_path() / ("altar-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAllText((dir / name).string(), text).ok());
    };
    write("01.json", LevelJson());
    write("02.json", Replace(LevelJson(), "\"track\":", "\"trak\":"));
    auto set = LoadLevelSet(dir.string());
    ASSERT_FALSE(set.ok());
    EXPECT_EQ(set.error(), (dir / "02.json").string() + ": track: missing");
    std::filesystem::remove_all(dir);
}

TEST_F(GameTest, ALevelSceneCarriesTheFilesEventsAndNodes) {
    LevelFile file = TestLevel(R"("crySpots":[[2,0,15],[-2,0,15]],
        "waypoints":[[0,0,5],[0,0,10]],
        "bouquetLane":{"throwPoint":{"position":[0,0,22],"rotationY":180},"camera":{"position":[0,3,18],"lookAt":[0,1,30]},
            "landing":[0,0,32],"catcher":{"position":[0,0,36]},"father":{"position":[2,0,34]},"groom":{"position":[-2,0,34]}},
        "triggers":[{"name":"Hint","position":[0,1,6],"size":[4,2,1],
            "events":[{"target":"UIController","operation":"UIController.CheckInstruction","argument":2}]}],
        "events":{"levelStart":[{"target":"Countdown","operation":"GameObject.SetActive","argument":true,"delay":0.25}],
                  "setLevelEnd":[{"target":"LevelFail","operation":"GameObject.SetActive","argument":true}]},)");
    LevelScene scene;
    world.scenes().Register(1, "Level", [&] { scene = BuildLevelScene(file); });
    world.scenes().LoadScene(1);
    Frames(2);
    ASSERT_NE(scene.level, nullptr);
    EXPECT_EQ(scene.screen.levelController->currentL, scene.level);
    EXPECT_EQ(scene.level->uIController, scene.screen.uiController);
    EXPECT_NE(world.Find("CrySpot2"), nullptr);
    EXPECT_NE(world.Find("Waypoint2"), nullptr);
    EXPECT_NE(world.Find("KissPoint"), nullptr);
    EXPECT_EQ(world.Find("Water")->tag, "Dead");
    EXPECT_EQ(world.Find("FinishPoint")->tag, "FinishPoint");
    // The lane waits for the throw: its people stand there, the catcher out of sight.
    engine::GameObject* lane = world.Find("BouquetLane");
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(world.Find("BouquetLanding")->transform()->position(), engine::Vector3(0, 0, 32));
    EXPECT_NE(world.Find("ThrowCamera"), nullptr);
    EXPECT_NE(world.Find("Father"), nullptr);
    EXPECT_NE(world.Find("ThrowGroom"), nullptr);
    EXPECT_EQ(world.Find("Catcher"), nullptr);  // hidden
    auto* hint = world.Find("Hint")->GetComponent<TriggerEvents>();
    ASSERT_EQ(hint->_triggerEvents.size(), 1u);
    hint->OnTriggerEnter(nullptr);
    Frames(2);
    EXPECT_TRUE(engine::StoredSettings::Shared().HasKey("id2"));
    Seconds(0.3);
    EXPECT_NE(world.Find("Countdown"), nullptr);
    scene.level->SetLevelEnd();
    Frames(2);
    EXPECT_NE(world.Find("LevelFail"), nullptr);
}

}  // namespace
