/*
 * Checks whole-file reads, writes and deletes against real files in a temporary folder that each
 * test makes for itself. Failures come back as values whose text names the path, so the tests look
 * at results and do not expect exceptions. The last test forks a writer, kills it at a random
 * moment and reads the file from the parent, to show that a write replaces the content in one
 * step.
 */
#include "platform/storage/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "temp_folder.h"

using namespace engine;
using engine::testing::TempFolder;

TEST(Files, WriteThenReadGivesTheExactBytesWithoutAByteOrderMark) {
    TempFolder folder;
    const std::string path = folder.File("ShopSystemData.txt");
    const std::string text = "{\"shopItems\":[{\"itemName\":\"Gelinlik Ü\"}]}";
    EXPECT_FALSE(Files::Exists(path));
    ASSERT_TRUE(Files::WriteAllText(path, text));
    EXPECT_TRUE(Files::Exists(path));
    auto read = Files::ReadAllText(path);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, text);                           // starts with '{', not EF BB BF
    ASSERT_TRUE(Files::WriteAllText(path, "short"));  // a shorter write leaves no tail
    EXPECT_EQ(*Files::ReadAllText(path), "short");
    ASSERT_TRUE(Files::WriteAllText(path, ""));
    EXPECT_EQ(*Files::ReadAllText(path), "");
}

TEST(Files, FailuresAreValuesThatNameTheFile) {
    TempFolder folder;
    const std::string missing = folder.File("VersionData.txt");
    auto read = Files::ReadAllText(missing);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error().find(missing), std::string::npos);
    // Writing does not create parent folders, so a missing one makes the write fail.
    Status write = Files::WriteAllText(folder.File("no/folder/file.txt"), "x");
    EXPECT_FALSE(write);
    EXPECT_NE(write.error().find("no/folder/file.txt"), std::string::npos);
    EXPECT_FALSE(Files::Exists(folder.path()));  // a folder is not a file
    EXPECT_FALSE(Files::ReadAllText(folder.path()));
}

TEST(Files, DeleteRemovesTheFileAndAMissingFileIsNotAnError) {
    TempFolder folder;
    const std::string path = folder.File("UnlockedSystemData.txt");
    ASSERT_TRUE(Files::WriteAllText(path, "{}"));
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path));
}

// A writer killed at a random moment of its write loop must leave the old
// content or the new one: never a mix, a truncation or an empty file.
TEST(Files, AWriterKilledMidLoopLeavesEitherTheOldOrTheNewContent) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "WebAssembly has no processes to kill";
#endif
    TempFolder folder;
    const std::string path = folder.File("ShopSystemData.txt");
    // Lengths and letters both differ (98307 bytes, mostly 'a', against 163843, mostly 'b'), so a
    // cut or mixed file equals neither text.
    const std::string oldText = std::string(96 * 1024, 'a') + "old";
    const std::string newText = std::string(160 * 1024, 'b') + "new";
    // A fixed seed gives the same series of delays on each run; the scheduling still varies.
    std::mt19937 rng(20240611);
    constexpr int kTrials = 120;
    int sawOld = 0, sawNew = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        ASSERT_TRUE(Files::WriteAllText(path, oldText));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child never runs on into the test's own code. Its first
            // write, i = 0, is the new text.
            for (int i = 0;; ++i) Files::WriteAllText(path, i % 2 ? oldText : newText);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Wait for the child to be gone, so that nothing writes while the file is read.
        waitpid(child, &status, 0);
        auto read = Files::ReadAllText(path);
        ASSERT_TRUE(read) << read.error();
        ASSERT_TRUE(*read == oldText || *read == newText) << "trial " << trial << ": " << read->size() << " bytes";
        (*read == oldText ? sawOld : sawNew)++;
    }
    // Both outcomes turning up shows the kills really landed mid-loop.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}
