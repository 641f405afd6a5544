// The validator's checks of a built level scene: a sound level passes, and
// each way a level can be broken gives a message that says what is wrong.
#include "game/app/level_validator.h"

#include <filesystem>
#include <functional>

#include "game/runners/navmesh_point.h"
#include "game/runners/point.h"
#include "game/scenes/level_scene.h"
#include "platform/storage/files.h"
#include "tests/game/app/level_fixtures.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

struct BrokenLevel {
    const char* name;
    LevelMembers changes;
    std::function<void(LevelScene&)> breakScene;  // after the build, before the check
    const char* laneWithout;                      // a bouquet lane part left out; "-": no lane at all
    std::vector<std::string> expected;            // a part of each message, in order
};

void PrintTo(const BrokenLevel& c, std::ostream* os) { *os << c.name; }

struct LevelCheckTest : GameTest {
    std::vector<std::string> Check(const LevelMembers& changes, const std::function<void(LevelScene&)>& breakScene = {},
                                   const std::string& laneWithout = "") {
        auto file = ParseLevelFile("fixture.json", LevelText(changes), LevelScreenNames());
        EXPECT_TRUE(file.ok()) << file.error();
        if (!file) return {"(does not load)"};
        world.BeginBuild();
        LevelScene scene = BuildLevelScene(file.value());
        if (laneWithout != "-") AddBouquetLane(world, laneWithout);
        world.EndBuild();
        if (breakScene) breakScene(scene);
        return CheckLevelScene(file.value(), world);
    }
};

TEST_F(LevelCheckTest, ASoundLevelHasNoProblems) { EXPECT_EQ(Check({}), std::vector<std::string>{}); }

class BrokenLevelTest : public LevelCheckTest, public ::testing::WithParamInterface<BrokenLevel> {};

TEST_P(BrokenLevelTest, NamesTheProblem) {
    const BrokenLevel& c = GetParam();
    std::vector<std::string> problems = Check(c.changes, c.breakScene, c.laneWithout);
    ASSERT_EQ(problems.size(), c.expected.size()) << ::testing::PrintToString(problems);
    for (size_t i = 0; i < problems.size(); ++i)
        EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << problems[i];
}

const BrokenLevel kBroken[] = {
    {"waypoint_id_not_its_place",
     {},
     [](LevelScene& s) { s.rivals.navmeshPoint->points[1]->pointID = 5; },
     "",
     {"waypoint 1: id is 5, not its place 1 in the list"}},
    {"first_point_outside_the_list",
     {},
     [](LevelScene& s) { s.rivals.navmeshPoint->firstPoint = nullptr; },
     "",
     {"firstPoint is not one of the waypoints"}},
    {"checkpoint_outside_the_list",
     {},
     [](LevelScene& s) {
         s.rivals.navmeshPoint->crrCheckPoint =
             s.rivals.navmeshPoint->gameObject()->AddComponent<Point>();  // a waypoint of no list
     },
     "",
     {"crrCheckPoint is not one of the waypoints"}},
    // No waypoints, no rivals: the scene has no mesh for them either.
    {"no_waypoints",
     {{"waypoints", ""}},
     {},
     "",
     {"waypoints: none, the rivals have nothing to follow", "navigation mesh: the scene has none"}},
    // A gap longer than the mesh bridges: the finish is on the far piece.
    {"finish_across_a_wide_gap",
     {{"track", R"([{"model":"TrackStraight","position":[0,0,5],"length":12},
                    {"model":"TrackStraight","position":[0,0,28],"length":14}])"}},
     {},
     "",
     {"starts[0]: the finish (0.0, 0.0, 24.0) is not reachable on the navigation mesh; the path ends at (0.0, 0.1, "
      "10.2)",
      "starts[1]: the finish", "starts[2]: the finish", "starts[3]: the finish"}},
    {"start_off_the_track",
     {{"starts", R"([[0,0,1],[-1,0,1],[1,0,1],[9,0,1]])"}},
     {},
     "",
     {"starts[3]: the start (9.0, 0.0, 1.0) is not on the navigation mesh"}},
    {"two_cry_spots", {{"crySpots", R"([[-1.5,0,25],[1.5,0,25]])"}}, {}, "", {"too few cry spots, 2 for 4 runners"}},
    {"no_cry_spots", {{"crySpots", ""}}, {}, "", {"too few cry spots, 0 for 4 runners"}},
    {"generator_with_zero_spacing",
     {{"generators", R"([{"name":"Obstacles1","kind":"obstacles","position":[0,0,12],"count":3,"spacing":0}])"}},
     {},
     "",
     {"generators[0] 'Obstacles1': spacing is 0.0, it lays everything at one point"}},
    {"generator_with_nothing_to_lay",
     {{"generators", R"([{"name":"Items1","kind":"items","position":[0,0,12],"spacing":2}])"}},
     {},
     "",
     {"generators[0] 'Items1': count is 0, it lays nothing"}},
    {"diamond_run_with_zero_spacing",
     {{"diamondRuns", R"([{"name":"Run1","position":[1,0,8],"count":6,"spacing":0}])"}},
     {},
     "",
     {"diamond run 'Run1': path points 0 and 1 stand at one place"}},
    // Its diamonds may lie up to 3.5 m along z from each point: the first
    // point, 3 m ahead of the start and 1 m aside, is in reach.
    {"diamond_run_beside_a_start",
     {{"diamondRuns", R"([{"name":"Run1","position":[1,0,4],"count":6,"spacing":1.5}])"}},
     {},
     "",
     {"diamond run 'Run1' point 0: a diamond (1.0, 0.0, 4.0) can lie within 2.0 m of Start1, a bride there collects "
      "it before the start tap"}},
    // The end cameras ride behind her as the follow anchor does (5 m back,
    // here 5 up): at a kiss point 4.9 m past the finish, in the arch's top.
    {"win_camera_in_the_finish_arch",
     {{"kissPoint", "[0,0.28,28.9]"},
      {"camera",
       R"({"intro":{"position":[0,5,-6],"lookAt":[0,0,5]},"follow":{"position":[0,5,-5],"lookAt":[0,1,4]}})"}},
     {},
     "",
     {"end camera: the win camera behind her at the kiss point (0.0, 5.3, 23.9) is inside Arch"}},
    // She cries facing the kiss in line with it, 5 m and then 4 m past the
    // arch: the camera is in its flowers, then just before them.
    {"loss_camera_in_the_finish_arch",
     {{"kissPoint", "[-1.8,0.28,31]"}, {"crySpots", R"([[-1.8,0,29],[1.5,0,25],[-1.5,0,26],[1.5,0,26]])"}},
     {},
     "",
     {"end camera: the loss camera behind her at her cry spot CrySpot1 (-1.8, 4.0, 24.0) is inside Arch"}},
    {"loss_camera_before_the_finish_arch",
     {{"kissPoint", "[-1.8,0.28,31]"}, {"crySpots", R"([[-1.8,0,28],[1.5,0,25],[-1.5,0,26],[1.5,0,26]])"}},
     {},
     "",
     {"end camera: the loss camera behind her at her cry spot CrySpot1 (-1.8, 4.0, 23.0) has Arch within 1.5 m in "
      "its view"}},
    // A palm on the line from the loss camera to her.
    {"palm_between_the_loss_camera_and_her",
     {{"props", R"([{"model":"Palm","position":[-3,0,23]}])"}},
     {},
     "",
     {"end camera: the loss camera behind her at her cry spot CrySpot1 (-4.5, 4.0, 21.0) cannot see her past Palm"}},
    {"no_bouquet_lane", {}, {}, "-", {"bouquet lane: missing, the scene has no BouquetLane"}},
    {"bouquet_lane_without_the_father", {}, {}, "Father", {"bouquet lane: BouquetLane lacks Father"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevelTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenLevel>& info) { return info.param.name; });

// A file the loader refuses gives the loader's message, without the file's
// name (the caller puts it in front).
TEST_F(LevelCheckTest, AFileThatDoesNotLoadGivesTheLoadersMessage) {
    fs::path dir = fs::temp_directory_path() / ("altar-check-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "03.json").string();
    ASSERT_TRUE(
        engine::Files::WriteAllText(path, LevelText({{"waypoints", R"([[0,0,8],{"id":2,"position":[0,0,16]}])"}})));
    LevelFileCheck check = CheckLevelFile(path);
    fs::remove_all(dir);
    EXPECT_FALSE(check.loaded);
    EXPECT_EQ(check.problems, std::vector<std::string>{"waypoints[1].id: must be 1, the waypoint's place in the list"});
}

// Built from its file alone the fixture lacks only the lane, which the
// level format does not make yet.
TEST_F(LevelCheckTest, AFileIsBuiltInAWorldOfItsOwn) {
    fs::path dir = fs::temp_directory_path() / ("altar-check-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "01.json").string();
    ASSERT_TRUE(engine::Files::WriteAllText(path, LevelText()));
    LevelFileCheck check = CheckLevelFile(path);
    fs::remove_all(dir);
    EXPECT_TRUE(check.loaded);
    EXPECT_EQ(check.levelName, "Fixture");
    EXPECT_EQ(check.problems, std::vector<std::string>{"bouquet lane: missing, the scene has no BouquetLane"});
    EXPECT_EQ(&engine::World::Current(), &world) << "the test's world is current again";
}

}  // namespace
}  // namespace game::testing
