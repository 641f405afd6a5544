// Lines appended to the debug log and the events: one write per line, a
// line break after a run that was cut off mid-line, and nothing more after
// the first failed write.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/regular_file.h"

using namespace engine;

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct LineFileTest : ::testing::Test {
    std::string path = ::testing::TempDir() + "/line_file_test_" + std::to_string(::getpid()) + ".jsonl";
    ~LineFileTest() override { std::remove(path.c_str()); }
};

}  // namespace

TEST_F(LineFileTest, AppendingAfterATornLineStartsANewLine) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"absent", nullptr, "{\"a\":1}\n"},
        {"empty", "", "{\"a\":1}\n"},
        {"whole lines", "{\"old\":0}\n", "{\"old\":0}\n{\"a\":1}\n"},
        {"cut off mid-line", "{\"old\":0}\n{\"ol", "{\"old\":0}\n{\"ol\n{\"a\":1}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        if (c.before) Put(path, c.before);
        LineFile file;
        ASSERT_EQ(file.Open(path, /*append=*/true), "");
        EXPECT_TRUE(file.Append("{\"a\":1}"));
        file.Close();
        EXPECT_EQ(Bytes(path), c.after);
    }
}

TEST_F(LineFileTest, TheFirstFailedWriteEndsTheFileForTheRun) {
    LineFile file;
    ASSERT_EQ(file.Open(path, /*append=*/false), "");
    // A full disk, as far as this process can tell: the file may not grow past 64 bytes.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string line(20, 'x');
    std::string error;
    int written = 0, failures = 0;
    for (int i = 0; i < 10; ++i) {
        std::string why;
        if (file.Append(line, &why))
            ++written;
        else if (!why.empty()) {
            ++failures;
            error = why;
        }
    }
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(written, 3);   // 3 × 21 bytes fit in 64
    EXPECT_EQ(failures, 1);  // reported once, then nothing is tried
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(file.Append(line) == false);
    std::string bytes = Bytes(path);
    EXPECT_EQ(bytes.substr(0, 63), line + "\n" + line + "\n" + line + "\n");
    EXPECT_LE(bytes.size(), 64u);  // at most one byte of the torn line
}

TEST_F(LineFileTest, OnlyARegularFileOpens) {
    std::string fifo = path + ".fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& special : {fifo, std::string("/dev/zero"), ::testing::TempDir()}) {
        SCOPED_TRACE(special);
        LineFile file;
        std::string error = file.Open(special, /*append=*/true);  // returns at once, even for the FIFO
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(file.isOpen());
        std::string readError;
        EXPECT_EQ(OpenRegularFile(special, O_RDONLY, readError), -1);
        EXPECT_NE(readError.find(special), std::string::npos);
    }
    std::remove(fifo.c_str());
}
