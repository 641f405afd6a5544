// Whole runs of the real program headless, from a fresh data folder: a
// scratch folder per test, the program started with arguments (no shell),
// and its report read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/files.h"
#include "platform/storage/json_value.h"

namespace scenarios {

namespace fs = std::filesystem;
using engine::JsonValue;

inline std::string SourceDir() {
    const char* dir = std::getenv("ALTAR_SOURCE_DIR");
    return dir ? dir : ".";
}

struct Outcome {
    int status = -1;
    std::string out, err;
};

struct ScenarioTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("altar-scenario-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = root / "data";
    ScenarioTest() { fs::create_directories(root); }
    ~ScenarioTest() override { fs::remove_all(root); }

    // Runs the program with the arguments (no shell) and the content folder.
    Outcome Start(const std::vector<std::string>& args, const std::string& contentDir = "") {
        fs::path out = root / "stdout.txt", err = root / "stderr.txt";
        pid_t pid = fork();
        if (pid == 0) {
            std::freopen(out.c_str(), "w", stdout);
            std::freopen(err.c_str(), "w", stderr);
            if (!contentDir.empty()) setenv("ALTAR_CONTENT_DIR", contentDir.c_str(), 1);
            alarm(900);  // a run that hangs is killed (the alarm outlives exec) and fails its test
            std::vector<char*> argv{const_cast<char*>(ALTAR_DASH_BINARY)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(ALTAR_DASH_BINARY, argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        Outcome r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }
    static std::string Read(const fs::path& p) {
        auto text = engine::Files::ReadAllText(p.string());
        return text ? *text : std::string();
    }
    JsonValue Report(const fs::path& p) {
        auto parsed = JsonValue::Parse(Read(p));
        EXPECT_TRUE(parsed.ok()) << parsed.error();
        return parsed ? *parsed : JsonValue();
    }
    // A content folder in the scratch folder with the shipped names and
    // shop, and an empty levels folder.
    fs::path ContentWithoutLevels() {
        fs::path content = root / "content";
        fs::create_directories(content / "levels");
        fs::copy_file(SourceDir() + "/content/names.txt", content / "names.txt");
        fs::copy(SourceDir() + "/content/shop", content / "shop");
        return content;
    }
    // The level file's text with, first at its level start, a call that wins
    // (or loses) the level `seconds` after it starts.
    static std::string EndingOnItsOwn(std::string text, bool win, float seconds) {
        const char* op = win ? "LevelController.CompleteLevelSetup" : "LevelController.FailLevelSetup";
        std::string ending = std::string(R"({"target":"LevelController","operation":")") + op + R"(","delay":)" +
                             std::to_string(seconds) + "}";
        size_t at = text.find('[', text.find("\"levelStart\"")) + 1;
        bool empty = text.find_first_not_of(" \n", at) == text.find(']', at);
        text.insert(at, empty ? ending : ending + ",");
        return text;
    }
    // A copy of the shipped content whose levels end on their own after
    // `seconds` (there are no runners to finish them yet): level 1 is won,
    // level 2 lost.
    std::string ScriptedResultsContent(float seconds) {
        fs::path content = ContentWithoutLevels();
        for (int k = 1; k <= 2; ++k) {
            std::string name = k == 1 ? "01.json" : "02.json";
            std::string text = EndingOnItsOwn(Read(SourceDir() + "/content/levels/" + name), k == 1, seconds);
            EXPECT_TRUE(engine::Files::WriteAllText((content / "levels" / name).string(), text).ok());
        }
        return content.string();
    }
    // A copy of the shipped content, every level file, where level k (for k
    // up to the size of `wins`) ends on its own `seconds` after its start:
    // won when wins[k − 1], else lost.
    std::string LevelsEndingOnTheirOwn(const std::vector<bool>& wins, float seconds) {
        fs::path content = ContentWithoutLevels();
        for (const auto& entry : fs::directory_iterator(SourceDir() + "/content/levels")) {
            std::string name = entry.path().filename().string();
            std::string text = Read(entry.path());
            int k = std::atoi(name.c_str());
            if (k >= 1 && k <= static_cast<int>(wins.size())) text = EndingOnItsOwn(text, wins[k - 1], seconds);
            EXPECT_TRUE(engine::Files::WriteAllText((content / "levels" / name).string(), text).ok());
        }
        return content.string();
    }
};

}  // namespace scenarios
