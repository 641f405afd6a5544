// Child processes: arguments reach the program as they are, outputs go to
// their files, the end is read as it happened, and no child outlives its
// handle. The children are small programs of the system (sh, sleep).
#include "platform/app/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs real child processes and checks their exit, their output files and their cleanup. Shell
// describes a script for /bin/sh with its outputs in a temporary directory, Run starts it and
// waits for its end, and Read fetches what it wrote. Tests that need the handle itself, to poll,
// kill or move it, call ChildProcess::Start directly.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs running side by side out of each other's
        // files.
        dir = fs::temp_directory_path() / ("altar-process-test-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // /bin/sh running `script` with the given positional arguments.
    ProcessSpec Shell(const std::string& script, std::vector<std::string> args = {}) {
        ProcessSpec spec;
        spec.program = "/bin/sh";
        // The shell takes the word after the script as $0, so the last "sh" fills that place and
        // the given arguments start at $1.
        spec.arguments = {"-c", script, "sh"};
        spec.arguments.insert(spec.arguments.end(), args.begin(), args.end());
        spec.environment = {"PATH=/usr/bin:/bin"};
        spec.stdoutFile = (dir / "out.txt").string();
        spec.stderrFile = (dir / "err.txt").string();
        return spec;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    ProcessExit Run(const ProcessSpec& spec) {
        auto child = ChildProcess::Start(spec);
        EXPECT_TRUE(child.ok()) << child.error();
        // A failed start is recorded as a test failure above, and the caller still gets a default
        // exit to go on with.
        return child ? child->Wait() : ProcessExit{};
    }
    fs::path dir;
};

TEST_F(ProcessTest, HowAChildEndsIsReportedAsItHappened) {
    struct Case {
        const char* script;
        ProcessExit::How how;
        int code;
        const char* described;
    };
    // The code is the exit status for a child that exited and the signal number for one that was
    // killed. In the last row the shell sends signal 9 to itself.
    const Case cases[] = {
        {"exit 0", ProcessExit::How::Exited, 0, "exit status 0"},
        {"exit 3", ProcessExit::How::Exited, 3, "exit status 3"},
        {"kill -9 $$", ProcessExit::How::Signalled, 9, "signal 9"},
    };
    for (const Case& c : cases) {
        ProcessExit e = Run(Shell(c.script));
        EXPECT_EQ(e.how, c.how) << c.script;
        EXPECT_EQ(e.code, c.code) << c.script;
        EXPECT_EQ(e.Describe(), c.described) << c.script;
        EXPECT_EQ(e.succeeded(), c.code == 0 && c.how == ProcessExit::How::Exited) << c.script;
    }
}

TEST_F(ProcessTest, ArgumentsAndEnvironmentArriveAsGivenAndOutputsGoToTheirFiles) {
    // Text a shell would act on reaches the program as plain text.
    const std::string tricky = "a; touch pwned $(id) `id` \"quoted\" *";
    // Neither printf ends with a newline, so the files can be compared to the exact text.
    ProcessSpec spec = Shell(R"(printf '%s|%s' "$1" "$GREETING"; printf 'to err' >&2)", {tricky});
    spec.environment.push_back("GREETING=hello there");
    ProcessExit e = Run(spec);
    EXPECT_TRUE(e.succeeded()) << e.Describe() << ": " << Read("err.txt");
    EXPECT_EQ(Read("out.txt"), tricky + "|hello there");
    EXPECT_EQ(Read("err.txt"), "to err");
    // Had the argument been run as a command, its touch would have created this file.
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ProcessTest, AProgramThatCannotStartIsAnErrorNamingIt) {
    ProcessSpec spec;
    spec.program = (dir / "no-such-program").string();
    auto child = ChildProcess::Start(spec);
    // The error comes from Start itself, not later as an exit status.
    ASSERT_FALSE(child.ok());
    EXPECT_NE(child.error().find(spec.program), std::string::npos) << child.error();
}

TEST_F(ProcessTest, PollDoesNotWaitAndKillStopsAtOnce) {
    // With exec, sleep takes the shell's place under the same pid, so the kill reaches sleep
    // itself and leaves no grandchild behind.
    ProcessSpec spec = Shell("exec sleep 30");
    auto child = ChildProcess::Start(spec);
    ASSERT_TRUE(child.ok()) << child.error();
    EXPECT_FALSE(child->Poll().has_value()) << "still running";
    ProcessExit e = child->Kill();
    EXPECT_EQ(e.how, ProcessExit::How::Signalled);
    EXPECT_EQ(e.code, SIGKILL);
    // Once ended, the same answer every time.
    ASSERT_TRUE(child->Poll().has_value());
    EXPECT_EQ(child->Poll()->Describe(), "signal 9");
}

TEST_F(ProcessTest, AChildStillRunningIsReapedWhenItsHandleGoes) {
    // Kept outside the block, because both handles are gone when the pid is checked.
    pid_t pid = -1;
    {
        auto child = ChildProcess::Start(Shell("exec sleep 30"));
        ASSERT_TRUE(child.ok()) << child.error();
        pid = child->pid();
        ChildProcess moved = std::move(*child);  // the moved-from handle owns nothing
    }
    // Stopped and waited for: not even a zombie is left under this pid.
    errno = 0;
    // Signal 0 delivers nothing and just asks whether the pid exists. A zombie would still be
    // found, so ESRCH shows that the child was also waited for.
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(ProcessEnvironment, SetsTheNameOnceInPlaceOfItsValue) {
    // The name needs a value beforehand: an entry added beside the old one, instead of replacing
    // it, would then show up as a second match or a wrong value.
    setenv("ALTAR_PROCESS_TEST", "old", 1);
    std::vector<std::string> env = EnvironmentWith("ALTAR_PROCESS_TEST", "new");
    int found = 0;
    for (const std::string& e : env) {
        if (e.rfind("ALTAR_PROCESS_TEST=", 0) != 0) continue;
        ++found;
        EXPECT_EQ(e, "ALTAR_PROCESS_TEST=new");
    }
    EXPECT_EQ(found, 1);
    unsetenv("ALTAR_PROCESS_TEST");
}

}  // namespace
}  // namespace engine
