// `--validate-levels` over small content folders: the table of the
// play-throughs (run by the real program), and one line per problem naming
// the level file, the exit status telling whether all was sound.
#include "game/app/validate_levels.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "game/app/content_paths.h"
#include "platform/storage/files.h"
#include "tests/game/app/level_fixtures.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// A track far longer than a bride runs in the time limit, with its finish at the end.
const LevelMembers kNeverEnds = {
    {"levelName", R"("Endless")"},
    {"track", R"([{"model":"TrackStraight","position":[0,0,1500],"length":3000}])"},
    {"finish", R"({"position":[0,0,2990]})"},
    {"groom", R"({"position":[0,0.28,2998],"rotationY":180})"},
    {"kissPoint", R"([0,0.28,2997])"},
    {"waypoints", ""},
    {"generators", ""},
    {"diamondRuns", ""},
};

struct ValidateTest : GameTest {
    fs::path content = fs::temp_directory_path() / ("altar-validate-test-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string out, err;

    ValidateTest() {
        fs::create_directories(content / "levels");
        fs::copy_file(ContentPath("names.txt"), content / "names.txt");
        fs::copy(ContentPath("shop"), content / "shop");  // the play-throughs start the game, which reads it
    }
    ~ValidateTest() override { fs::remove_all(content); }

    std::string Level(const std::string& name, const std::string& text) {
        std::string path = (content / "levels" / name).string();
        EXPECT_TRUE(engine::Files::WriteAllText(path, text));
        return path;
    }
    int Validate(const std::string& program = ALTAR_DASH_BINARY, double wallSeconds = 0) {
        PlaytestSettings play;
        play.program = program;
        play.contentDir = content.string();
        play.seconds = 20;
        play.wallSeconds = wallSeconds;
        std::ostringstream o, e;
        int status = ValidateLevels(play, o, e);
        out = o.str();
        err = e.str();
        return status;
    }
    bool Says(const std::string& path, const std::string& problem) const {
        return err.find("altar-dash: " + path + ": " + problem + "\n") != std::string::npos;
    }
    // The table's row of a scene, split into its cells.
    std::vector<std::string> Row(int scene) const {
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream cells(line);
            std::vector<std::string> row;
            for (std::string c; cells >> c;) row.push_back(c);
            if (!row.empty() && row[0] == std::to_string(scene)) return row;
        }
        return {};
    }
};

// Levels 1 and 2 and the bonus scene are all played; the one that never
// ends is a problem, a level without its bouquet lane too, and the exit
// status says so.
TEST_F(ValidateTest, PlaysEveryLevelAndNamesEachProblem) {
    std::string first = Level("01.json", LevelText());
    std::string endless = Level("02.json", LevelText(kNeverEnds));
    std::string bonus = Level("28.json", LevelText({{"levelName", R"("Bonus")"}, {"isBonusLevel", "true"}}));
    Level("04.json", LevelText({{"levelName", R"("After a gap")"}}));  // not a level: 03 is missing

    EXPECT_EQ(Validate(), 1);
    EXPECT_EQ(out.substr(0, out.find('\n')), "scene  level    result    rank  race s  total s  reward");
    std::vector<std::string> one = Row(1), two = Row(2), extra = Row(28);
    ASSERT_GE(one.size(), 7u) << out;
    EXPECT_EQ(one[1], "Fixture");
    EXPECT_TRUE(one[2] == "complete" || one[2] == "fail") << out;
    EXPECT_LT(std::stod(one[4]), std::stod(one[5])) << "the race starts after the countdown";
    EXPECT_EQ(two, (std::vector<std::string>{"2", "Endless", "none", "-", "-", "-", "-"})) << out;
    ASSERT_GE(extra.size(), 7u) << out;
    EXPECT_EQ(extra[1], "Bonus");
    EXPECT_TRUE(extra[2] == "complete" || extra[2] == "fail") << out << err;
    EXPECT_TRUE(Row(4).empty()) << out;

    EXPECT_TRUE(Says(endless, "no result after 20 s")) << err;
    EXPECT_TRUE(Says(endless, "waypoints: none, the rivals have nothing to follow")) << err;
    for (const std::string& path : {first, endless, bonus})
        EXPECT_TRUE(Says(path, "bouquet lane: missing, the scene has no BouquetLane")) << err;
    EXPECT_EQ(err.find(first + ": no result"), std::string::npos) << err;
    EXPECT_EQ(err.find(bonus + ": no result"), std::string::npos) << err;
}

// The game does not start while a level file does not load, so nothing is
// played; every file's problem is still told.
TEST_F(ValidateTest, AFileThatDoesNotLoadStopsThePlayThroughs) {
    Level("01.json", LevelText());
    std::string second = Level("02.json", LevelText({{"waypoints", R"([[0,0,8],{"id":7,"position":[0,0,16]}])"}}));
    std::string third = Level("03.json", LevelText({{"crySpots", R"([[0,0,25]])"}}));
    EXPECT_EQ(Validate(), 1);
    EXPECT_TRUE(Says(second, "waypoints[1].id: must be 1, the waypoint's place in the list")) << err;
    EXPECT_TRUE(Says(third, "crySpots: too few cry spots, 1 for 4 runners")) << err;
    EXPECT_NE(err.find("no level was played"), std::string::npos) << err;
    for (int scene : {1, 2, 3}) {
        std::vector<std::string> row = Row(scene);
        ASSERT_GE(row.size(), 3u) << out;
        EXPECT_EQ(row[2] + " " + row[3], "not played") << out;
    }
    EXPECT_EQ(Row(2)[1], "?") << "its name is not known";
}

TEST_F(ValidateTest, NoFirstLevelIsAProblem) {
    Level("02.json", LevelText());
    EXPECT_EQ(Validate(), 1);
    EXPECT_EQ(err, "altar-dash: " + (content / "levels" / "01.json").string() + ": missing\n");
}

TEST_F(ValidateTest, APlayThroughThatCannotStartIsAProblem) {
    std::string first = Level("01.json", LevelText());
    EXPECT_EQ(Validate((content / "no-such-program").string()), 1);
    EXPECT_NE(err.find("altar-dash: " + first + ": cannot start "), std::string::npos) << err;
    EXPECT_EQ(Row(1)[2], "none") << out;
}

// A run that stops making frames never reaches its own time limit: it is
// stopped at the wall-clock limit and named.
TEST_F(ValidateTest, APlayThroughThatHangsIsStopped) {
    std::string first = Level("01.json", LevelText());
    fs::path hangs = content / "hangs.sh";
    ASSERT_TRUE(engine::Files::WriteAllText(hangs.string(), "#!/bin/sh\nexec sleep 600\n"));
    fs::permissions(hangs, fs::perms::owner_all);
    EXPECT_EQ(Validate(hangs.string(), 0.5), 1);
    EXPECT_TRUE(Says(first, "the play-through did not end: stopped after 0.5 s of wall-clock time")) << err;
}

TEST_F(ValidateTest, APlayThroughThatFailsIsAProblemWithItsMessage) {
    std::string first = Level("01.json", LevelText());
    fs::path fails = content / "fails.sh";
    ASSERT_TRUE(engine::Files::WriteAllText(fails.string(),
                                            "#!/bin/sh\necho 'altar-dash: no data folder: full disk' >&2\n"
                                            "echo 'a later line' >&2\nexit 3\n"));
    fs::permissions(fails, fs::perms::owner_all);
    EXPECT_EQ(Validate(fails.string()), 1);
    EXPECT_TRUE(Says(first, "the play-through stopped (exit status 3): no data folder: full disk")) << err;
}

// The command line: the program validates the content folder it is given
// and plays its levels with copies of itself.
TEST_F(ValidateTest, TheProgramValidatesItsContentFolder) {
    std::string first = Level("01.json", LevelText());
    fs::path stdoutFile = content / "stdout.txt", stderrFile = content / "stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen(stdoutFile.c_str(), "w", stdout);
        std::freopen(stderrFile.c_str(), "w", stderr);
        setenv("ALTAR_CONTENT_DIR", content.c_str(), 1);
        execl(ALTAR_DASH_BINARY, ALTAR_DASH_BINARY, "--validate-levels", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    auto printed = engine::Files::ReadAllText(stdoutFile.string());
    auto told = engine::Files::ReadAllText(stderrFile.string());
    out = printed ? *printed : "";
    err = told ? *told : "";
    std::vector<std::string> row = Row(1);
    ASSERT_GE(row.size(), 7u) << out;
    EXPECT_TRUE(row[2] == "complete" || row[2] == "fail") << out;
    EXPECT_EQ(err, "altar-dash: " + first + ": bouquet lane: missing, the scene has no BouquetLane\n");
}

}  // namespace
}  // namespace game::testing
