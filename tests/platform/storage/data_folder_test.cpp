/*
 * Checks how the data folder is chosen from an option and two environment variables, and how it is
 * created and made current. ScopedEnv sets a variable for one case and puts the old value back
 * when the case's scope ends, so cases cannot leak into each other. The current folder is state
 * shared by the whole process, so the test that changes it sets it to "." before it ends.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "temp_folder.h"

using namespace engine;
using engine::testing::TempFolder;

namespace {

// Sets or clears environment variables for one test, restoring them after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, because the pointer from getenv may go stale when setenv or unsetenv
        // runs.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Kept as a bare pointer, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolder, ResolvesTheOptionThenXdgThenHome) {
    struct Case {
        const char* label;
        std::optional<std::string> option;
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"option wins", "/tmp/run1/", "/xdg", "/home/a", "/tmp/run1"},
        {"xdg", std::nullopt, "/xdg/data", "/home/a", "/xdg/data/altar-dash"},
        {"relative xdg is ignored", std::nullopt, "rel/data", "/home/a", "/home/a/.local/share/altar-dash"},
        {"empty xdg is ignored", std::nullopt, "", "/home/a", "/home/a/.local/share/altar-dash"},
        {"home", std::nullopt, nullptr, "/home/b", "/home/b/.local/share/altar-dash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        auto path = DataFolder::Resolve(c.option);
        ASSERT_TRUE(path) << path.error();
        EXPECT_EQ(*path, c.expected);
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_FALSE(DataFolder::Resolve(std::nullopt));
    // An empty option with neither variable set is an error, not an empty path.
    EXPECT_FALSE(DataFolder::Resolve(std::string()));
}

TEST(DataFolder, PrepareCreatesMissingFoldersAndMakesThemCurrent) {
    TempFolder root;
    const std::string wanted = root.File("deep/er/altar-dash");
    auto path = DataFolder::Prepare(wanted);
    ASSERT_TRUE(path) << path.error();
    struct stat st {};
    ASSERT_EQ(stat(wanted.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(DataFolder::Path(), wanted);
    EXPECT_EQ(DataFolder::FilePath("VersionData.txt"), wanted + "/VersionData.txt");
    EXPECT_TRUE(DataFolder::Prepare(wanted));  // already there is fine
    // Drops the temporary path before root's destructor deletes that folder.
    DataFolder::Set(".");
}
