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

// Directory that holds content/levels. The variable lets a runner start the test from anywhere;
// without it the path is relative, so the test must then be started in the source root. The null
// check comes before the conversion because a std::string must not be built from a null pointer.
std::string SourceDir() {
    const char* dir = std::getenv("ALTAR_SOURCE_DIR");
    return dir ? dir : ".";
}

// Runs the real level files through the same loader as the temporary-folder test below, so a
// content edit that the reader refuses fails here with the reader's own message. The two
// assertions before the loop end the test early, because the loop reads a set that exists only
// when loading succeeded.
TEST_F(GameTest, TheShippedLevelsLoadAsScenesOneByOne) {
    auto set = LoadLevelSet(SourceDir() + "/content/levels");
    ASSERT_TRUE(set.ok()) << set.error();
    // A lower bound, so adding a level needs no change here, while a folder that yields no levels
    // cannot pass by giving the loop nothing to check.
    ASSERT_GE(set->levels.size(), 2u);
    for (const auto& level : set->levels) {
        EXPECT_FALSE(level->levelName.empty()) << level->path;
        // The reader refuses a file with three starts (the ThreeStarts row below); this checks the
        // count again on the loaded result, and the path in the message tells which level is
        // short.
        EXPECT_EQ(level->starts.size(), 4u) << level->path;
    }
}

// One refusal: a label printed when the row fails, the complete text of the level file, and the
// beginning of the message the reader must give.
struct BadCase {
    const char* name;
    std::string text;
    // Compared as a prefix, so a row may stop before the limits. "brideSpeed: must be between"
    // leaves the bounds free to change, while "track[0].length: must be between 0 and 10000" pins
    // them.
    std::string message;  // after "bad.json: "
};

// Changes the first occurrence only, so the text searched for must be long enough, or stand early
// enough, to hit the intended member. Swapping "position":[0,0,10] reaches the track piece, for
// example, which is why its row expects track[0].position. A text that is not found fails the test
// here; otherwise the unchanged good file would go on and the failure would look like a reader
// that accepts too much. EXPECT is used because ASSERT cannot return from a function that has a
// result.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One row per refusal of the level reader, each the smallest change to a
// good file that meets it; the message names the member's path.
TEST_F(GameTest, ABadFileIsRefusedNamingTheFileAndTheField) {
    // The base of the swapped rows. It has to be a file the reader accepts, since a second mistake
    // in it could be reported in place of the one a row is about.
    const std::string good = LevelJson();
    // Adds top-level members to the good file. The added text ends in a comma because further
    // members follow it; leaving the comma out would turn a row into a malformed JSON case.
    auto with = [&](const std::string& extra) { return LevelJson(extra); };
    auto swap = [&](const std::string& from, const std::string& to) { return Replace(good, from, to); };
    // Must match the fixture's track piece character for character, since the swaps search for it
    // as plain text. If the fixture's piece changes, even in spacing, this line has to change with
    // it.
    const std::string piece = R"({"model":"TrackStraight","position":[0,0,10],"length":20})";
    // Adds a member to the one track piece and keeps the rest valid. Given "width":50000, the
    // piece becomes model, position, length 20 and width 50000, and only the width can be refused.
    auto pieceWith = [&](const std::string& more) {
        return swap(piece, R"({"model":"TrackStraight","position":[0,0,10],"length":20,)" + more + "}");
    };
    // Puts a ramp of length 4 in place of the straight piece. The limit of 45 degrees is reached
    // where the rise equals the length, so 4.5 over 4, about 48 degrees, is just too steep, both
    // upward and downward.
    auto ramp = [&](const std::string& more) {
        return swap(piece, R"({"model":"TrackRamp","position":[0,0,10],"length":4,)" + more + "}");
    };
    // Makes the body the only entry of the levelStart list, which is why the expected paths begin
    // with events.levelStart[0].
    auto event = [&](const std::string& body) { return with(R"("events":{"levelStart":[)" + body + "]},"); };
    // Supplies a name and a position, so that the count, spacing or bounds in the body are the
    // only thing left to refuse. The row about a missing name therefore writes its run out in full
    // instead.
    auto run = [&](const std::string& body) { return with(R"("diamondRuns":[{"name":"R","position":[0,0,2],)" + body + "}],"); };
    // The least a scripted bride needs. Rows use it as the sound neighbour of a broken bride, so
    // the index in the message shows that the reader blamed the right one.
    const std::string bride = R"({"position":[0,0,9]})";
    // Takes the whole body, so a row can leave out the position or the brides, or give too few of
    // them.
    auto shortcut = [&](const std::string& body) { return with(R"("shortcutOnboarding":{)" + body + "},"); };
    // Adds a position and two brides, the smallest number accepted, so the reader gets past them
    // and the refusal comes from the extra member alone.
    auto shortcutWith = [&](const std::string& more) {
        return shortcut(R"("position":[0,1,8],"brides":[)" + bride + "," + bride + "]," + more);
    };
    // Several rows stand just past a limit and so notice when it moves: 201 bytes of tutorial text
    // against 200, a fourth rival against three. Others separate two checks on one field: a speed
    // of 3e38 still fits a float and must be stopped by the allowed range, while 1e39 does not fit
    // and is reported as out of range. Likewise 2147483647 is a valid 32-bit integer that the
    // count limit must catch, and 3000000000 is too large for one. A new refusal in the reader
    // needs a row here.
    std::vector<BadCase> cases = {
        // The document and the kinds of members.
        {"NotJson", "{\"levelName\":", "malformed JSON"},
        {"TooDeep", std::string(300, '[') + std::string(300, ']'), "malformed JSON: nested deeper than 200 levels"},
        {"NotAnObject", "[1,2]", "(top level): expected an object"},
        {"NoName", swap("\"levelName\":\"Test Level\",", ""), "levelName: missing"},
        {"NameNotText", swap("\"levelName\":\"Test Level\"", "\"levelName\":7"), "levelName: expected a text"},
        {"BonusFlagAsText", with("\"isBonusLevel\":\"yes\","), "isBonusLevel: expected true or false"},
        {"SwipeFlagAsNumber", with("\"isSwipeControl\":1,"), "isSwipeControl: expected true or false"},
        // The bride's speed: a level she never finishes, or one she leaves the world in.
        {"SpeedZero", with("\"brideSpeed\":0,"), "brideSpeed: must be between"},
        {"SpeedHuge", with("\"brideSpeed\":3e38,"), "brideSpeed: must be between"},
        {"SpeedPastAFloat", with("\"brideSpeed\":1e39,"), "brideSpeed: number out of range"},
        {"SpeedAsText", with("\"brideSpeed\":\"fast\","), "brideSpeed: expected a number"},
        // The track.
        {"NoTrack", swap("\"track\":", "\"trak\":"), "track: missing"},
        {"TrackNotAList", swap("\"track\":[" + piece + "]", "\"track\":{}"), "track: expected a list"},
        {"EmptyTrack", swap("\"track\":[" + piece + "]", "\"track\":[]"), "track: needs at least one piece"},
        {"PieceNotAnObject", swap("\"track\":[" + piece + "]", "\"track\":[3]"), "track[0]: expected an object"},
        {"UnknownPiece", swap("\"model\":\"TrackStraight\"", "\"model\":\"Trampoline\""),
         "track[0].model: unknown track piece 'Trampoline'"},
        {"PieceWithoutModel", swap("\"model\":\"TrackStraight\",", ""), "track[0].model: missing"},
        {"PieceWithoutPosition", swap("\"position\":[0,0,10],", ""), "track[0].position: missing"},
        {"PastAFloat", swap("\"position\":[0,0,10]", "\"position\":[1e56,0,10]"),
         "track[0].position[0]: number out of range"},
        {"FarAway", swap("\"position\":[0,0,10]", "\"position\":[0,0,3e38]"), "track[0].position[2]: must be between"},
        {"PointOfTwo", swap("\"position\":[0,0,10]", "\"position\":[0,10]"), "track[0].position: expected [x, y, z]"},
        {"NegativeLength", swap("\"length\":20", "\"length\":-1"), "track[0].length: must be between 0 and 10000"},
        {"HugeWidth", pieceWith("\"width\":50000"), "track[0].width: must be between 0 and 10000"},
        {"WildRotation", pieceWith("\"rotationY\":1e9"), "track[0].rotationY: must be between -360 and 360"},
        {"SteepRamp", ramp("\"rise\":4.5"), "track[0].rise: steeper than 45 degrees"},
        {"SteepRampDown", ramp("\"rise\":-4.5"), "track[0].rise: steeper than 45 degrees"},
        // The water.
        {"WaterNotAnObject", with("\"water\":3,"), "water: expected an object"},
        {"NoWater", with("\"water\":{\"size\":0},"), "water.size: must be between"},
        {"OceanWater", with("\"water\":{\"size\":1e6},"), "water.size: must be between"},
        {"WaterCenterOfThree", with("\"water\":{\"center\":[0,0,0]},"), "water.center: expected [x, z]"},
        {"WaterCenterFar", with("\"water\":{\"center\":[0,1e7]},"), "water.center[1]: must be between"},
        {"WaterDeep", with("\"water\":{\"height\":-1e5},"), "water.height: must be between"},
        // Starts, finish, groom, altar, cry spots.
        {"ThreeStarts", swap("[[0,0,1],[-1,0,1],[1,0,1],[0,0,0]]", "[[0,0,1],[-1,0,1],[1,0,1]]"),
         "starts: needs four start positions"},
        {"StartFar", swap("[[0,0,1],[-1,0,1]", "[[0,0,3e38],[-1,0,1]"), "starts[0][2]: must be between"},
        {"NoFinish", swap("\"finish\":{\"position\":[0,0,18]},", ""), "finish: missing"},
        {"FinishNotAnObject", swap("\"finish\":{\"position\":[0,0,18]}", "\"finish\":[0,0,18]"),
         "finish: expected an object"},
        {"FinishTooWide", swap("\"finish\":{\"position\":[0,0,18]}", "\"finish\":{\"position\":[0,0,18],\"width\":1e5}"),
         "finish.width: must be between 0 and 10000"},
        {"NoGroom", swap("\"groom\":{\"position\":[0,0.28,21],\"rotationY\":180},", ""), "groom: missing"},
        {"BadPoint", swap("\"kissPoint\":[0,0.28,20]", "\"kissPoint\":[0,\"up\",20]"), "kissPoint[1]: expected a number"},
        {"CrySpotNotAPoint", with("\"crySpots\":[[0,0,1],{}],"), "crySpots[1]: expected [x, y, z]"},
        {"CrySpotsNotAList", with("\"crySpots\":{},"), "crySpots: expected a list"},
        // Generators and placed models.
        {"GeneratorWithoutName", with(R"("generators":[{"kind":"items","position":[0,0,5]}],)"),
         "generators[0].name: missing"},
        {"GeneratorOfAnotherKind", with(R"("generators":[{"name":"G","kind":"cakes","position":[0,0,5]}],)"),
         "generators[0].kind: expected \"items\" or \"obstacles\""},
        {"GeneratorCountNegative", with(R"("generators":[{"name":"G","kind":"items","position":[0,0,5],"count":-1}],)"),
         "generators[0].count: must be a whole number between 0 and 1000"},
        {"GeneratorCountHuge",
         with(R"("generators":[{"name":"G","kind":"items","position":[0,0,5],"count":2147483647}],)"),
         "generators[0].count: must be a whole number between 0 and 1000"},
        {"GeneratorCountFraction", with(R"("generators":[{"name":"G","kind":"items","position":[0,0,5],"count":2.5}],)"),
         "generators[0].count: expected a whole number"},
        {"GeneratorSpacingHuge",
         with(R"("generators":[{"name":"G","kind":"items","position":[0,0,5],"spacing":1e5}],)"),
         "generators[0].spacing: must be between 0 and 10000"},
        {"GeneratorRangeZero", with(R"("generators":[{"name":"G","kind":"items","position":[0,0,5],"range":0}],)"),
         "generators[0].range: must be a whole number between 1 and 1000"},
        {"GeneratorTemplateUnknown",
         with(R"("generators":[{"name":"G","kind":"items","position":[0,0,5],"templates":["Piano"]}],)"),
         "generators[0].templates[0]: unknown model 'Piano'"},
        {"UnknownModel", with(R"("obstacles":[{"model":"Piano","position":[0,0,5]}],)"),
         "obstacles[0].model: unknown model 'Piano'"},
        {"PickupWithoutModel", with(R"("pickups":[{"position":[0,0,5]}],)"), "pickups[0].model: missing"},
        {"PropNameNotText", with(R"("props":[{"model":"Palm","position":[0,0,5],"name":3}],)"), "props[0].name: expected a text"},
        // Waypoints and rivals.
        {"WaypointOutOfPlace", with(R"("waypoints":[[0,0,2],{"id":3,"position":[0,0,4]}],)"),
         "waypoints[1].id: must be"},
        {"WaypointWithoutPosition", with(R"("waypoints":[{"id":0}],)"), "waypoints[0].position: missing"},
        {"FourRivals", with(R"("rivals":[{"kind":"agent"},{"kind":"agent"},{"kind":"agent"},{"kind":"agent"}],)"),
         "rivals: at most three rivals"},
        {"RivalOfAnotherKind", with(R"("rivals":[{"kind":"horse"}],)"), "rivals[0].kind: expected \"agent\" or \"mover\""},
        {"RivalFarOff", with(R"("rivals":[{"kind":"agent","posOffset":1000000}],)"),
         "rivals[0].posOffset: must be a whole number between -100 and 100"},
        // The camera and the bouquet lane.
        {"NoCamera", swap("\"follow\":{\"position\":[0,4,-5],\"lookAt\":[0,1,4]}", "\"x\":1"), "camera.follow: missing"},
        {"CameraWithoutLookAt", swap("\"intro\":{\"position\":[0,5,-6],\"lookAt\":[0,0,5]}", "\"intro\":{\"position\":[0,5,-6]}"),
         "camera.intro.lookAt: missing"},
        {"LaneWithoutCatcher",
         with(R"("bouquetLane":{"throwPoint":{"position":[0,0,22]},"camera":{"position":[0,3,18],"lookAt":[0,1,30]},
             "landing":[0,0,32],"father":{"position":[2,0,34]},"groom":{"position":[-2,0,34]}},)"),
         "bouquetLane.catcher: missing"},
        // Triggers and scripted events.
        {"TriggerWithoutName", with(R"("triggers":[{"position":[0,0,3]}],)"), "triggers[0].name: missing"},
        {"TriggerInsideOut", with(R"("triggers":[{"name":"T","position":[0,0,3],"size":[1,-2,1]}],)"),
         "triggers[0].size: each side must be between 0 and 10000"},
        {"EventsNotAnObject", with("\"events\":[],"), "events: expected an object"},
        {"EventWithoutTarget", event(R"({"operation":"UIController.CloseInstruction"})"), "events.levelStart[0].target: missing"},
        {"UnknownOperation", event(R"({"target":"UIController","operation":"UIController.Explode"})"),
         "events.levelStart[0].operation: unknown operation 'UIController.Explode'"},
        {"UnknownTarget",
         with(R"("events":{"levelEnd":[{"target":"Nobody","operation":"GameObject.SetActive","argument":true}]},)"),
         "events.levelEnd[0].target: no object named 'Nobody'"},
        {"NegativeDelay",
         with(R"("triggers":[{"name":"T","position":[0,0,3],"events":[{"target":"T","operation":"GameObject.SetActive","argument":false,"delay":-1}]}],)"),
         "triggers[0].events[0].delay: must be 0 or more"},
        {"EndlessDelay", event(R"({"target":"UIController","operation":"UIController.CloseInstruction","delay":1e9})"),
         "events.levelStart[0].delay: must be between 0 and 3600"},
        {"ArgumentAnObject", event(R"({"target":"UIController","operation":"UIController.CheckInstruction","argument":{}})"),
         "events.levelStart[0].argument: expected a number, true/false or a text"},
        {"ArgumentPastAnInteger",
         event(R"({"target":"UIController","operation":"UIController.CheckInstruction","argument":3000000000})"),
         "events.levelStart[0].argument: number out of range"},
        // Diamond runs, fields and links.
        {"RunCountHuge", run(R"("count":2147483647)"), "diamondRuns[0].count: expected a whole number between 1 and 1000"},
        {"RunCountZero", run(R"("count":0)"), "diamondRuns[0].count: expected a whole number between 1 and 1000"},
        {"RunWithoutName", with(R"("diamondRuns":[{"position":[0,0,2],"count":3}],)"), "diamondRuns[0].name: missing"},
        {"RunSpacingNegative", run(R"("count":3,"spacing":-1)"), "diamondRuns[0].spacing: must be 0 or more"},
        {"RunSpacingHuge", run(R"("count":3,"spacing":1e5)"), "diamondRuns[0].spacing: must be between 0 and 10000"},
        {"RunBoundsOfOne", run(R"("count":3,"rangeCount":[2])"), "diamondRuns[0].rangeCount: expected [low, high]"},
        {"RunBoundsReversed", run(R"("count":3,"rangeCount":[4,2])"), "diamondRuns[0].rangeCount: expected 0 <= low <= high"},
        {"RunBoundsNegative", run(R"("count":3,"rangeBetween":[-1,2])"),
         "diamondRuns[0].rangeBetween: expected 0 <= low <= high"},
        {"RunBoundsHuge", run(R"("count":3,"rangeBetween":[0,1e9])"), "diamondRuns[0].rangeBetween[1]: must be between"},
        {"RunThatLaysNothing", run(R"("count":3,"rangeBetween":[0,0],"rangeCount":[0,1])"),
         "diamondRuns[0]: rangeBetween and rangeCount cannot both be 0"},
        {"FieldWithoutGroups", with(R"("diamondFields":[{"name":"F","groups":[]}],)"),
         "diamondFields[0].groups: needs at least one group"},
        {"FieldGroupNotAList", with(R"("diamondFields":[{"name":"F","groups":[3]}],)"),
         "diamondFields[0].groups[0]: expected a list of points"},
        {"FieldPointFar", with(R"("diamondFields":[{"name":"F","groups":[[[0,0,1],[0,1e9,1]]]}],)"),
         "diamondFields[0].groups[0][1][1]: must be between"},
        {"LinkNotHttp", with(R"("links":[{"label":"Privacy","url":"file:///etc/passwd"}],)"),
         "links[0].url: expected an http or https address"},
        {"LinkWithoutLabel", with(R"("links":[{"url":"https://example.com"}],)"), "links[0].label: missing"},
        // The onboarding: the shortcut demonstration and the first level's hint.
        {"ShortcutNotAnObject", with(R"("shortcutOnboarding":3,)"), "shortcutOnboarding: expected an object"},
        {"ShortcutWithoutPosition", shortcut(R"("brides":[)" + bride + "," + bride + "]"),
         "shortcutOnboarding.position: missing"},
        {"ShortcutWithoutBrides", shortcut(R"("position":[0,1,8])"), "shortcutOnboarding.brides: missing"},
        {"ShortcutBridesNotAList", shortcut(R"("position":[0,1,8],"brides":{})"),
         "shortcutOnboarding.brides: expected a list"},
        {"ShortcutOneBride", shortcut(R"("position":[0,1,8],"brides":[)" + bride + "]"),
         "shortcutOnboarding.brides: needs at least two scripted brides"},
        {"ShortcutFlatTrigger", shortcutWith(R"("size":[5,0,1])"),
         "shortcutOnboarding.size: each side must be above 0 and at most 10000"},
        {"ScriptedBrideWithoutPosition", shortcut(R"("position":[0,1,8],"brides":[)" + bride + R"(,{"speed":9}])"),
         "shortcutOnboarding.brides[1].position: missing"},
        {"ScriptedBrideTooFast",
         shortcut(R"("position":[0,1,8],"brides":[{"position":[0,0,9],"speed":1000},)" + bride + "]"),
         "shortcutOnboarding.brides[0].speed: must be between"},
        {"ScriptedBrideWithoutWeight",
         shortcut(R"("position":[0,1,8],"brides":[{"position":[0,0,9],"gravity":0},)" + bride + "]"),
         "shortcutOnboarding.brides[0].gravity: must be between"},
        {"ScriptedBrideTurnedWild",
         shortcut(R"("position":[0,1,8],"brides":[{"position":[0,0,9],"rotationY":720},)" + bride + "]"),
         "shortcutOnboarding.brides[0].rotationY: must be between -360 and 360"},
        {"TutorialEmpty", shortcutWith(R"("jumpTutorial":"")"), "shortcutOnboarding.jumpTutorial: must not be empty"},
        {"TutorialNotText", shortcutWith(R"("jumpTutorial":true)"), "shortcutOnboarding.jumpTutorial: expected a text"},
        {"TutorialTooLong", shortcutWith("\"jumpTutorial\":\"" + std::string(201, 'a') + "\""),
         "shortcutOnboarding.jumpTutorial: at most 200 bytes"},
        {"HintNotAnObject", with(R"("copterOnboarding":[],)"), "copterOnboarding: expected an object"},
        {"HintWithoutText", with(R"("copterOnboarding":{"position":[0,2,5]},)"), "copterOnboarding.text: missing"},
        {"HintWithoutPosition", with(R"("copterOnboarding":{"text":"Grab it!"},)"), "copterOnboarding.position: missing"},
    };
    // The assertion on a row that is wrongly accepted ends the whole test, since there is no error
    // to read; the rows after it are not tried. A wrong message only records a failure and the
    // loop goes on.
    for (const BadCase& c : cases) {
        // The text is passed in directly, so no file has to exist; "bad.json" is just the name
        // that the message must begin with.
        auto parsed = ParseLevelFile("bad.json", c.text, LevelScreenNames());
        ASSERT_FALSE(parsed.ok()) << c.name;
        // Searching backwards from position 0 can match only at position 0, so this asks whether
        // the message starts with the expected text. For SpeedZero, "bad.json: brideSpeed: must be
        // between" must open the message, and whatever limits follow are accepted.
        EXPECT_EQ(parsed.error().rfind("bad.json: " + c.message, 0), 0u) << c.name << ": " << parsed.error();
        // The refusal has to stay on one line, including those that quote a name out of the file,
        // such as an unknown model.
        EXPECT_EQ(parsed.error().find('\n'), std::string::npos) << c.name;
    }
}

// Loads a folder whose first file is good and whose second is not. The result must be an error,
// not a set holding just the good level.
TEST_F(GameTest, TheLevelSetStopsAtTheFirstBadFile) {
    // The process id in the name keeps test processes that run at the same time out of one
    // another's folders.
    auto dir = std::filesystem::temp_directory_path() / ("altar-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // An ASSERT inside a lambda leaves only the lambda, so a failed write is recorded as a failure
    // but the test itself continues to the load.
    auto write = [&](const char* name, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAllText((dir / name).string(), text).ok());
    };
    write("01.json", LevelJson());
    // The same misspelling as the NoTrack row, so the reader's part of the message is already
    // known and only the file's name is new.
    write("02.json", Replace(LevelJson(), "\"track\":", "\"trak\":"));
    auto set = LoadLevelSet(dir.string());
    ASSERT_FALSE(set.ok());
    // Compared whole, unlike the table's prefixes. The message must carry the full path of the
    // second file, which shows both that the first was passed over and that the loader names files
    // by path.
    EXPECT_EQ(set.error(), (dir / "02.json").string() + ": track: missing");
    std::filesystem::remove_all(dir);
}

// Builds a scene from a file with most optional parts filled in, checks the nodes it makes, then
// sets off events in three ways: a delayed one at the level's start, one from a trigger, and one
// from setting the level's end.
TEST_F(GameTest, ALevelSceneCarriesTheFilesEventsAndNodes) {
    // The values here are repeated in the checks below: the landing at z 32, instruction 2, the
    // delay of 0.25 s and the target LevelFail. Change them together.
    LevelFile file = TestLevel(R"("crySpots":[[2,0,15],[-2,0,15]],
        "waypoints":[[0,0,5],[0,0,10]],
        "bouquetLane":{"throwPoint":{"position":[0,0,22],"rotationY":180},"camera":{"position":[0,3,18],"lookAt":[0,1,30]},
            "landing":[0,0,32],"catcher":{"position":[0,0,36]},"father":{"position":[2,0,34]},"groom":{"position":[-2,0,34]}},
        "triggers":[{"name":"Hint","position":[0,1,6],"size":[4,2,1],
            "events":[{"target":"UIController","operation":"UIController.CheckInstruction","argument":2}]}],
        "events":{"levelStart":[{"target":"Countdown","operation":"GameObject.SetActive","argument":true,"delay":0.25}],
                  "setLevelEnd":[{"target":"LevelFail","operation":"GameObject.SetActive","argument":true}]},)");
    // Declared outside the builder, which captures it by reference and fills it when the scene is
    // loaded. It has to live as long as the builder may still be run, and its pointers are not
    // read until the load and two frames are over.
    LevelScene scene;
    world.scenes().Register(1, "Level", [&] { scene = BuildLevelScene(file); });
    world.scenes().LoadScene(1);
    Frames(2);
    // Ends the test when the build gave no level, because the following lines go through this
    // pointer.
    ASSERT_NE(scene.level, nullptr);
    // The link is checked from both ends: the level controller must hold this level, and the level
    // must hold the same screen's UI controller.
    EXPECT_EQ(scene.screen.levelController->currentL, scene.level);
    EXPECT_EQ(scene.level->uIController, scene.screen.uiController);
    // The file lists two cry spots and two waypoints. Node names count from 1, so finding number 2
    // shows that the second entry was built as well.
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
    // The trigger's node takes its name from the file, and its one listed event must have arrived
    // in the component.
    auto* hint = world.Find("Hint")->GetComponent<TriggerEvents>();
    ASSERT_EQ(hint->_triggerEvents.size(), 1u);
    // Calls the handler directly instead of moving a runner into the box, so no physics contact is
    // needed. The handler must therefore cope with a null collider.
    hint->OnTriggerEnter(nullptr);
    // This event has no delay; two frames are allowed for it to run.
    Frames(2);
    // The stored key carries the number 2 from the file, so it shows that both the operation and
    // its argument came through.
    EXPECT_TRUE(engine::StoredSettings::Shared().HasKey("id2"));
    // Longer than the 0.25 s delay by itself, so the result does not depend on how much time the
    // frames before it have used.
    Seconds(0.3);
    // Find gave null for the hidden catcher above, so finding this node means that it is active
    // now, which is what the delayed event asks for.
    EXPECT_NE(world.Find("Countdown"), nullptr);
    // Sets off the setLevelEnd list, which is separate from the levelEnd list used in one of the
    // refusal rows. Its entry has no delay, so two frames are enough before LevelFail is looked
    // up, and finding it again means it is shown.
    scene.level->SetLevelEnd();
    Frames(2);
    EXPECT_NE(world.Find("LevelFail"), nullptr);
}

}  // namespace
