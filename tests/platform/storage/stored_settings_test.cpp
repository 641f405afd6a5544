/*
 * Checks a key-value store kept in an SQLite file, by reading values back through the same object,
 * through a reopened one or through SQLite itself. Each test gets its own temporary folder and an
 * emptied log, since a failed open shows up as one log line and a store that goes on in memory.
 * The tests on lost processes fork a child, let it write and kill itself, and then open the same
 * file in the parent. One test swaps the process-wide shared store and leaves it in memory for
 * whatever runs later.
 */
#include "platform/storage/stored_settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/debug.h"
#include "platform/storage/files.h"
#include "temp_folder.h"

using namespace engine;
using engine::testing::TempFolder;

namespace {

// What the file itself holds, read past our class: the kind SQLite stored.
std::string StoredType(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    // Read-only, so the check cannot create or change the file. The store under test may still be
    // open, so what is seen here is what it has already committed.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The text belongs to the statement, so it is copied into a string before sqlite3_finalize
    // frees it. With no row the result is empty, which matches no type name.
    std::string type = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return type;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// GoogleTest builds a new fixture for each test, so the folder is fresh, but the log is shared by
// the process and has to be cleared.
class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::Clear(); }
    std::string file() const { return folder.File(StoredSettings::kFileName); }
    TempFolder folder;
};

}  // namespace

TEST_F(StoredSettingsTest, BothKindsRoundTripAndAreStoredAsTheirSqliteKinds) {
    StoredSettings prefs(file());
    ASSERT_TRUE(prefs.persistent());
    prefs.SetInt("diamondCount", 150);
    prefs.SetInt("LevelIndex", -7);
    prefs.SetString("playerName", "Ayşe ");
    prefs.SetString("id1", "0");
    EXPECT_EQ(prefs.GetInt("diamondCount"), 150);
    EXPECT_EQ(prefs.GetInt("LevelIndex", 1), -7);
    EXPECT_EQ(prefs.GetString("playerName", "Player"), "Ayşe ");
    EXPECT_EQ(prefs.GetString("id1"), "0");
    prefs.SetInt("diamondCount", 3);  // overwrite keeps one row
    EXPECT_EQ(prefs.GetInt("diamondCount"), 3);
    EXPECT_EQ(StoredType(file(), "diamondCount"), "integer");
    EXPECT_EQ(StoredType(file(), "playerName"), "text");
    // "0" looks like a number but must stay text; a column with integer affinity would have stored
    // it as an integer.
    EXPECT_EQ(StoredType(file(), "id1"), "text");
    EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(StoredSettingsTest, ReadsGiveTheDefaultWhenAbsentOrOfTheOtherKind) {
    StoredSettings prefs(file());
    prefs.SetInt("number", 5);
    prefs.SetString("text", "12");
    struct Case {
        const char* key;
        int intDefault;
        const char* textDefault;
        int expectInt;
        const char* expectText;
    } cases[] = {
        {"absent", 1, "Player", 1, "Player"},
        {"number", 9, "none", 5, "none"},  // a text read of an integer: the default
        {"text", 9, "none", 9, "12"},      // an integer read of a text: the default, no parsing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs.GetInt(c.key, c.intDefault), c.expectInt);
        EXPECT_EQ(prefs.GetString(c.key, c.textDefault), c.expectText);
    }
    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_FALSE(prefs.HasKey("absent"));
    EXPECT_TRUE(prefs.HasKey("number"));
    EXPECT_TRUE(prefs.HasKey("text"));
}

TEST_F(StoredSettingsTest, DeleteAllRemovesEveryKeyInMemoryAndOnDisk) {
    {
        StoredSettings prefs(file());
        prefs.SetInt("CurrentLevel", 4);
        prefs.SetString("playerName", "Zeynep");
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("CurrentLevel"));
        EXPECT_EQ(prefs.GetInt("CurrentLevel", 1), 1);
        prefs.SetInt("after", 1);  // the store stays usable
    }
    // The first store is closed by the end of its scope, so these values can only come from the
    // file.
    StoredSettings reopened(file());
    EXPECT_FALSE(reopened.HasKey("CurrentLevel"));
    EXPECT_FALSE(reopened.HasKey("playerName"));
    EXPECT_EQ(reopened.GetInt("after"), 1);
}

TEST_F(StoredSettingsTest, ValuesPersistAcrossReopenAndKeysAreStoredVerbatim) {
    // Quotes, a semicolon and a comment mark would break out of a statement if the key were pasted
    // into its SQL; bound as a value it is just text.
    const std::string trickyKey = "offer'); DROP TABLE prefs; --\"quoted\";x";
    {
        StoredSettings prefs(file());
        prefs.SetInt("LastLevel", 12);
        prefs.SetString("playerName", "Player");
        prefs.SetInt(trickyKey, 1);
        prefs.SetString("a;b", "c'd\"e;");
    }
    StoredSettings reopened(file());
    ASSERT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.GetInt("LastLevel"), 12);
    EXPECT_EQ(reopened.GetString("playerName"), "Player");
    EXPECT_EQ(reopened.GetInt(trickyKey), 1);
    EXPECT_EQ(reopened.GetString("a;b"), "c'd\"e;");
    EXPECT_EQ(StoredType(file(), trickyKey), "integer");
    EXPECT_FALSE(reopened.HasKey("offer"));
}

TEST_F(StoredSettingsTest, AWriteSurvivesAKillRightAfterTheCallReturns) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "WebAssembly has no processes to kill";
#endif
    // The store is opened inside the child, because an SQLite connection must not be carried
    // across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StoredSettings prefs(file());
        prefs.SetInt("diamondCount", 4242);
        prefs.SetString("playerName", "Elif");
        kill(getpid(), SIGKILL);  // no destructor, no close
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Tells the kill from the _exit(1) fallback. SIGKILL ends only the process, so this shows that
    // a finished write outlives its writer, not that it outlives a power cut.
    ASSERT_TRUE(WIFSIGNALED(status));
    StoredSettings reopened(file());
    EXPECT_EQ(reopened.GetInt("diamondCount"), 4242);
    EXPECT_EQ(reopened.GetString("playerName"), "Elif");
}

TEST_F(StoredSettingsTest, ACorruptFileIsKeptAndTheStoreWorksInMemory) {
    const std::string garbage = "this is not a database, but somebody's data all the same\n" + std::string(5000, 'x');
    ASSERT_TRUE(Files::WriteAllText(file(), garbage));
    {
        StoredSettings prefs(file());
        EXPECT_FALSE(prefs.persistent());
        prefs.SetInt("diamondCount", 7);
        prefs.SetString("playerName", "Mei");
        EXPECT_EQ(prefs.GetInt("diamondCount"), 7);
        EXPECT_EQ(prefs.GetString("playerName"), "Mei");
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("diamondCount"));
    }
    // One line for the failed open; the writes and the DeleteAll that followed add none.
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_NE(Debug::Lines()[0].find("keeping settings in memory"), std::string::npos);
    EXPECT_NE(Debug::Lines()[0].find(file()), std::string::npos);
    // Not even DeleteAll may touch a file the store could not read.
    EXPECT_EQ(Bytes(file()), garbage);
}

TEST_F(StoredSettingsTest, AStoreInAMissingFolderWorksInMemoryWithOneLogLine) {
    StoredSettings prefs(folder.File("no/such/folder/prefs.sqlite3"));
    EXPECT_FALSE(prefs.persistent());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_EQ(Debug::Lines().size(), 1u);
}

namespace {

// Writes a value straight into the file, past our class, as a tool would.
void WriteRaw(const std::string& file, const std::string& key, int64_t value) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The test calls this before any store has made the table. The value column has no declared
    // type, so SQLite keeps each integer as given.
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, value);
    sqlite3_step(s);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Runs `body` in a child that is killed with SIGKILL where the body says.
template <class Body>
void InAKilledChild(Body body) {
    pid_t child = fork();
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        _exit(1);  // the body kills itself before this
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A body that finds a wrong value leaves through _exit(2), which is no signal, so the failure
    // shows up here.
    ASSERT_TRUE(WIFSIGNALED(status));
}

}  // namespace

TEST_F(StoredSettingsTest, WideIntegersAToolWroteAreClampedToThirtyTwoBits) {
    struct Case {
        const char* key;
        int64_t stored;
        int expected;
    } cases[] = {
        {"top", 2147483647, 2147483647},
        {"aboveTop", 2147483648, 2147483647},
        {"farAbove", 9223372036854775807, 2147483647},
        {"bottom", -2147483648LL, -2147483647 - 1},
        {"belowBottom", -2147483649LL, -2147483647 - 1},
        {"farBelow", -9223372036854775807LL - 1, -2147483647 - 1},
        {"ordinary", -12, -12},
    };
    for (const Case& c : cases) WriteRaw(file(), c.key, c.stored);
    StoredSettings prefs(file());
    ASSERT_TRUE(prefs.persistent());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A plain cut to 32 bits would turn 2147483648 into -2147483648; clamping gives
        // 2147483647. The default of 5 must not appear, as an oversized value is still an integer.
        EXPECT_EQ(prefs.GetInt(c.key, 5), c.expected);
    }
}

TEST_F(StoredSettingsTest, ABatchReachesTheFileWholeOrNotAtAll) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "WebAssembly has no processes to kill";
#endif
    InAKilledChild([&] {
        StoredSettings prefs(file());
        prefs.SetInt("diamondCount", 100);  // a finished write before the batch
        // The batch lasts until its destructor runs, and the kill below comes first, so neither of
        // the next two writes may reach the file.
        StoredSettings::Batch batch(prefs);
        prefs.SetInt("diamondCount", 146);
        prefs.SetInt("LevelIndex", 2);
        if (prefs.GetInt("diamondCount") != 146 || prefs.GetInt("LevelIndex") != 2) _exit(2);  // reads see writes at once
        kill(getpid(), SIGKILL);  // before the batch ends
    });
    {
        // The scope closes this store before the next child opens the file.
        StoredSettings reopened(file());
        EXPECT_EQ(reopened.GetInt("diamondCount"), 100);
        EXPECT_FALSE(reopened.HasKey("LevelIndex"));
    }
    InAKilledChild([&] {
        StoredSettings prefs(file());
        {
            StoredSettings::Batch outer(prefs);
            prefs.SetInt("diamondCount", 146);
            {
                StoredSettings::Batch inner(prefs);  // nested: commits with the outer one
                prefs.SetInt("LevelIndex", 2);
            }
            prefs.SetInt("CurrentLevelIndex", 2);
        }
        kill(getpid(), SIGKILL);  // right after the batch ends
    });
    StoredSettings reopened(file());
    EXPECT_EQ(reopened.GetInt("diamondCount"), 146);
    EXPECT_EQ(reopened.GetInt("LevelIndex"), 2);
    EXPECT_EQ(reopened.GetInt("CurrentLevelIndex"), 2);
    EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(StoredSettingsTest, AStoreInMemoryTakesBatchesToo) {
    // No path means a store in memory by choice, so nothing is logged, unlike a failed open.
    StoredSettings prefs;
    {
        StoredSettings::Batch batch(prefs);
        prefs.SetInt("LevelIndex", 3);
    }
    EXPECT_EQ(prefs.GetInt("LevelIndex"), 3);
    EXPECT_TRUE(Debug::Lines().empty());
}

// This SQLite reads names that begin with "file:" as URIs; a relative data
// folder of that name must still hold the store as a plain file.
TEST_F(StoredSettingsTest, AFolderNamedLikeAUriHoldsThePlainFile) {
    // Read as a URI, the part after the question mark would ask for a database in memory, and the
    // values would be lost on close.
    const std::string odd = "file:prefs?mode=memory&vfs=unix-none";
    ASSERT_EQ(mkdir(folder.File(odd).c_str(), 0755), 0);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Only a relative path can begin with "file:", so the test has to step into the folder. The
    // current directory is shared by the whole process and is put back below.
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
    {
        StoredSettings prefs(odd + "/" + StoredSettings::kFileName);
        EXPECT_TRUE(prefs.persistent());
        EXPECT_TRUE(prefs.openError().empty());
        prefs.SetInt("LevelIndex", 4);
    }
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_TRUE(Files::Exists(folder.File(odd + "/" + StoredSettings::kFileName)));
    // The absolute path starts with a slash and cannot be taken for a URI, so this finds the file
    // where it really is.
    StoredSettings reopened(folder.File(odd + "/" + StoredSettings::kFileName));
    EXPECT_EQ(reopened.GetInt("LevelIndex"), 4);
}

TEST_F(StoredSettingsTest, AFileSqliteCannotOpenIsAnErrorForTheSharedStore) {
    // SQLite takes paths of about 500 bytes at most; the folder itself exists.
    std::string deep = folder.path();
    // Each round adds 61 bytes, so the path ends between 600 and 660, past SQLite's limit but
    // within what mkdir takes.
    while (deep.size() < 600) {
        deep += "/" + std::string(60, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    EXPECT_TRUE(StoredSettings::OpenShared(file()));
    EXPECT_TRUE(StoredSettings::Shared().persistent());
    // Last, so the shared store is left in memory for the other tests.
    Status opened = StoredSettings::OpenShared(deep + "/" + StoredSettings::kFileName);
    // The caller is told of the failure, and the shared store falls back to memory instead of
    // keeping the earlier file.
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error().find("cannot open the stored settings"), std::string::npos);
    EXPECT_FALSE(StoredSettings::Shared().persistent());
}
