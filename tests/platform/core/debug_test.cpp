/*
 * Logs text and a number, then compares the lines kept in memory and the bytes written to the
 * file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/debug.h"

using namespace engine;

TEST(DebugLog, KeepsLinesInOrderAndWritesThemByteExact) {
    std::string path = ::testing::TempDir() + "/debug_test.log";
    Debug::Clear();
    Debug::SetFile(path);
    Debug::Log("Level count küçük");
    Debug::Log("İptal et Ayşe");
    Debug::Log(9);
    Debug::SetFile("");
    ASSERT_EQ(Debug::Lines().size(), 3u);
    // The escapes are the UTF-8 bytes of ü, ç and ü, so a re-encoded line would fail.
    EXPECT_EQ(Debug::Lines()[0], "Level count k\xC3\xBC\xC3\xA7\xC3\xBCk");
    EXPECT_EQ(Debug::Lines()[2], "9");
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "Level count küçük\nİptal et Ayşe\n9\n");
    std::remove(path.c_str());
}
