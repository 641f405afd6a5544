// The data-version check of the loading scene: when the steps run, what
// they do to the stored settings and the marks, what the version file
// holds afterwards, and that the loader is shown in every case.
#include "game/persistence/version_control.h"

#include "tests/game/persistence/save_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// A version file is planted, a VersionControl is built against it, and the stored settings, the
// marks, the file and the loader are compared with what the case predicts. The predictions are
// computed from the build's own flags and stepsRun, so a flag counts only where the steps are
// expected to run. The checks follow EndBuild directly, with no frame in between, so the settings,
// the file and the component's fields all have to be in place before it.
constexpr const char* kVersionFile = "VersionData.txt";

// The name becomes part of the generated test's name, so it must be unique in the table and made
// of characters a C++ identifier may hold.
struct VersionCase {
    const char* name;
    const char* stored;  // the version file before, or null for none
    Version build;
    bool stepsRun;
};

// The flags go into Version by position: if its bools were reordered, this would still compile and
// swap the steps without a word.
Version Build(float number, bool clearAll, bool clearShop, bool updateShop, bool clearUnlock, bool updateUnlock) {
    return Version{number, clearAll, clearShop, updateShop, clearUnlock, updateUnlock};
}

struct VersionTest : SaveTest, ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, MigratesOnAnyOtherVersionAndAlwaysShowsTheLoader) {
    const VersionCase& c = GetParam();
    if (c.stored) Plant(kVersionFile, c.stored);
    auto& settings = engine::StoredSettings::Shared();
    // Both keys exist before the check, so a missing key afterwards can only mean a wipe.
    settings.SetInt("LevelIndex", 7);
    settings.SetInt("diamondCount", 420);

    engine::GameObject* loader = world.CreateObject("MainController");
    loader->SetActive(false);
    world.BeginBuild();
    auto* check = world.CreateObject("VersionControl")->AddComponent<VersionControl>();
    check->currentVersion = c.build;
    check->mainController = loader;
    world.EndBuild();

    EXPECT_TRUE(loader->activeSelf());
    const bool run = c.stepsRun;
    // A key is gone only if the steps ran and the build asks for the wipe. In SameVersionTakesNone
    // the flag is true but run is false, so the key must still be there.
    EXPECT_EQ(settings.HasKey("LevelIndex"), !(run && c.build.clearAllSettings));
    EXPECT_EQ(settings.HasKey("diamondCount"), !(run && c.build.clearAllSettings));
    EXPECT_EQ(DataManager::marks().clearShopSystemData, run && c.build.clearShopSystemData);
    EXPECT_EQ(DataManager::marks().updateShopSystemData, run && c.build.updateShopSystemData);
    EXPECT_EQ(DataManager::marks().clearUnlockedSystemData, run && c.build.clearUnlockedSystemData);
    EXPECT_EQ(DataManager::marks().updateUnlockedSystemData, run && c.build.updateUnlockedSystemData);
    // After a run the file holds the build's whole record; otherwise its text must be unchanged.
    // The second branch compares with stored as a C string, so a case with stepsRun false needs a
    // text, not null.
    if (run)
        EXPECT_EQ(Read(kVersionFile), engine::WriteRecord(c.build));
    else
        EXPECT_EQ(Read(kVersionFile), c.stored);
}

constexpr const char* kStoredOne =
    R"({"versionNumber":1.0,"clearAllSettings":false,"clearShopSystemData":false,"updateShopSystemData":false,)"
    R"("clearUnlockedSystemData":false,"updateUnlockedSystemData":false})";

// Any difference in number runs the steps, not just a higher one: 3.5 stored against a build of 2
// migrates. The corrupt text does carry 1.0, equal to its build, yet the steps run because the
// record breaks off.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionTest,
    ::testing::Values(
        VersionCase{"FirstStartTakesEveryStep", nullptr, Build(1, true, true, true, true, true), true},
        VersionCase{"FirstStartWithoutSteps", nullptr, Build(1, false, false, false, false, false), true},
        VersionCase{"SameVersionTakesNone", kStoredOne, Build(1, true, true, true, true, true), false},
        VersionCase{"OnlyTheNumberIsReadBack", R"({"versionNumber":1.0,"clearAllSettings":true})",
                    Build(1, true, false, true, false, false), false},
        VersionCase{"NewVersionWipesTheSettings", kStoredOne, Build(1.1f, true, false, false, false, false), true},
        VersionCase{"NewVersionMarksTheShopForClearing", kStoredOne, Build(2, false, true, false, false, false), true},
        VersionCase{"NewVersionMarksTheShopForMerging", kStoredOne, Build(2, false, false, true, false, false), true},
        VersionCase{"NewVersionMarksTheUnlocksForClearing", kStoredOne, Build(2, false, false, false, true, false),
                    true},
        VersionCase{"NewVersionMarksTheUnlocksForMerging", kStoredOne, Build(2, false, false, false, false, true),
                    true},
        VersionCase{"AnOlderVersionMigratesToo", R"({"versionNumber":3.5})", Build(2, false, false, true, false, true),
                    true},
        VersionCase{"ACorruptFileCountsAsMissing", R"({"versionNumber":1.0,"clear)",
                    Build(1, false, false, true, false, false), true},
        VersionCase{"AListIsNotAVersion", "[1.0]", Build(1, false, false, true, false, false), true}),
    [](const auto& info) { return std::string(info.param.name); });

// This test stands outside the table, so GetParam must not be called in it.
TEST_F(VersionTest, ACorruptVersionFileIsKeptAsideWithOneLine) {
    Plant(kVersionFile, "{\"versionNumber\":");
    engine::GameObject* loader = world.CreateObject("MainController");
    loader->SetActive(false);
    world.BeginBuild();
    auto* check = world.CreateObject("VersionControl")->AddComponent<VersionControl>();
    check->mainController = loader;
    world.EndBuild();
    EXPECT_TRUE(loader->activeSelf());
    EXPECT_EQ(Read(std::string(kVersionFile) + ".bad"), "{\"versionNumber\":");
    EXPECT_TRUE(engine::testing::LogHas("Save file " + Path(kVersionFile) + " cannot be parsed ("));
}

}  // namespace
