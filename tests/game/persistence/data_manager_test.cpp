// The shop and unlock files: what a first start writes byte for byte, what
// later starts read and keep, the merge and clear marks, and files that
// cannot be parsed or name items the catalogue cannot dress with.
#include <filesystem>

#include "tests/game/persistence/save_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Fields at their default are left out: Light shows neither price nor type because both are 0,
// while Tan shows 300 and usageType 1. Key order and spacing matter, since the tests compare the
// whole text.
constexpr const char* kFirstShop =
    R"({"shopItems":[{"itemName":"Light","isSelected":true,"isBought":true},{"itemName":"Tan","price":300,"usageType":1},)"
    R"({"itemName":"Gown","isSelected":true,"isBought":true,"type":1},{"itemName":"Mini","price":250,"type":1,"dressID":3},)"
    R"({"itemName":"Long","isSelected":true,"isBought":true,"type":2},{"itemName":"Bob","price":200,"type":2,"usageType":1}]})";
// iterationCount includes both ends of the window: levels 2 to 5 make 4 steps, 6 to 10 make 5.
// Progress is still 0 and therefore absent.
constexpr const char* kFirstUnlock =
    R"({"unlockedItems":[{"itemName":"Tiara","startLevel":2,"endLevel":5,"iterationCount":4.0},)"
    R"({"itemName":"Gloves","startLevel":6,"endLevel":10,"iterationCount":5.0}]})";

// The player owns Tan (at a price the store raised since) and wears it and
// Bob; the file predates Mini.
constexpr const char* kOwned =
    R"({"shopItems":[{"itemName":"Light","isBought":true},{"itemName":"Tan","price":999,"isSelected":true,"isBought":true,"usageType":1},)"
    R"({"itemName":"Gown","isSelected":true,"isBought":true,"type":1},{"itemName":"Long","isBought":true,"type":2},)"
    R"({"itemName":"Bob","price":200,"isSelected":true,"isBought":true,"type":2,"usageType":1}]})";

using DataManagerTest = SaveTest;

TEST_F(DataManagerTest, FirstStartWritesTheDefaultsOwnedAndSelectedAndEveryDefaultLeftOut) {
    Start()->Init();
    EXPECT_EQ(Read(kShop), kFirstShop);
    EXPECT_EQ(Read(kUnlock), kFirstUnlock);
    EXPECT_EQ(shop->currentSkinTone->itemName, "Light");
    EXPECT_TRUE(shop->currentHair->isBought && shop->currentHair->isSelected);
}

TEST_F(DataManagerTest, AnEntryAtEveryDefaultIsStoredAsItsNameAloneAndLoadsBackSo) {
    ShopItem plain = Item("Plain", ShopItem::Type::SkinTone, 0, ShopItem::UsageType::Normal);
    EXPECT_EQ(engine::WriteRecord(ShopSystemData{{plain.StoredCopy()}}, {.omitDefaults = true}),
              R"({"shopItems":[{"itemName":"Plain"}]})");
    ShopSystemData back;
    // Absent keys must read back as the same defaults the writer left out, or an item would change
    // by being saved and loaded.
    ASSERT_TRUE(engine::ReadRecord(R"({"shopItems":[{"itemName":"Plain"}]})", back));
    ASSERT_EQ(back.shopItems.size(), 1u);
    EXPECT_EQ(back.shopItems[0].price, 0);
    EXPECT_FALSE(back.shopItems[0].isBought || back.shopItems[0].isSelected);
    EXPECT_EQ(back.shopItems[0].type, ShopItem::Type::SkinTone);
}

TEST_F(DataManagerTest, ASecondStartReadsTheFilesAndRewritesNeither) {
    Start()->Init();
    // Equal text alone would also pass if the second start wrote the same bytes again, so the
    // inodes are compared too.
    ino_t shopFile = Inode(kShop), unlockFile = Inode(kUnlock);
    Start()->Init();
    EXPECT_EQ(Inode(kShop), shopFile);
    EXPECT_EQ(Inode(kUnlock), unlockFile);
    EXPECT_EQ(Read(kShop), kFirstShop);
}

TEST_F(DataManagerTest, InitAgainInTheSameRunReadsAndWritesNothing) {
    Start()->Init();
    // With the files gone, a write would bring one back, and the change made to Tan below would be
    // lost if Init loaded the items again.
    std::filesystem::remove(Path(kShop));
    std::filesystem::remove(Path(kUnlock));
    shop->FindByName("Tan")->isBought = true;
    manager->Init();
    EXPECT_EQ(Read(kShop), "<missing>");
    EXPECT_EQ(Read(kUnlock), "<missing>");
    EXPECT_TRUE(shop->FindByName("Tan")->isBought);
}

TEST_F(DataManagerTest, LoadingPairsByPositionTheStoredPricesWinAndSelectionEquips) {
    Plant(kShop, kOwned);
    Start()->Init();
    // Paired by position: the file's fourth entry (Long) lands on Mini's place.
    const auto& items = shop->shopSystemData.shopItems;
    // The file has five entries for six places, so those after Gown move up by one: Long takes
    // place 3 and Bob place 4. Tan takes the stored 999 over the catalogue's 300.
    EXPECT_EQ(items[1].itemName, "Tan");
    EXPECT_EQ(items[1].price, 999);
    EXPECT_EQ(items[3].itemName, "Long");
    // The equipped items are pointers into this list, so growing or replacing the list after the
    // selection would leave them dangling.
    EXPECT_EQ(shop->currentSkinTone, &items[1]);
    EXPECT_EQ(shop->currentHair, &items[4]);
    EXPECT_EQ(Read(kShop), kOwned);  // loading rewrites nothing
}

TEST_F(DataManagerTest, TheMergeKeepsWhatThePlayerOwnsAndAddsNewEntriesBehind) {
    Plant(kShop, kOwned);
    // Set before Start, which carries the marks over when it resets the run values; Init then does
    // the merge and takes the mark down.
    DataManager::marks().updateShopSystemData = true;
    Start()->Init();
    // Cutting the last two characters, the closing brackets, leaves the stored entries as they
    // were. Mini, the one catalogue name the file lacks, is then appended, so a merged entry lands
    // last and not at its catalogue place.
    EXPECT_EQ(Read(kShop), std::string(kOwned).substr(0, std::string(kOwned).size() - 2) +
                               R"(,{"itemName":"Mini","price":250,"type":1,"dressID":3}]})");
    EXPECT_EQ(LogCount("Update Shop System"), 1);
    EXPECT_FALSE(DataManager::marks().updateShopSystemData);
    EXPECT_EQ(shop->currentSkinTone->itemName, "Tan");
    EXPECT_TRUE(shop->currentSkinTone->isBought);
    EXPECT_EQ(shop->currentSkinTone->price, 999);
}

TEST_F(DataManagerTest, SurplusEntriesAreIgnoredAndASelectionAmongThemFallsBackToTheDefault) {
    // The file selects a hair the shorter catalogue no longer has.
    Plant(
        kShop,
        R"({"shopItems":[{"itemName":"Light"},{"itemName":"Tan"},{"itemName":"Gown","type":1},{"itemName":"Mini","type":1},)"
        R"({"itemName":"Long","type":2},{"itemName":"Bob","type":2},{"itemName":"Braid","isSelected":true,"isBought":true,"type":2}]})");
    Start()->Init();
    // Seven stored entries meet six places, so Braid is ignored together with its selection. Hair
    // falls back to Long, which becomes bought and selected in memory although the file says
    // neither.
    EXPECT_EQ(shop->shopSystemData.shopItems.size(), 6u);
    EXPECT_EQ(shop->currentHair->itemName, "Long");
    EXPECT_TRUE(shop->currentHair->isSelected && shop->currentHair->isBought);
    EXPECT_TRUE(LogHasPrefix("ShopSystem: the equipped Hair is missing"));
    // No file selection for the other kinds: the defaults, owned in memory.
    EXPECT_EQ(shop->currentSkinTone->itemName, "Light");
    EXPECT_TRUE(shop->currentSkinTone->isBought);
}

struct FallbackCase {
    const char* name;
    const char* file;
    ShopItem::Type type;
    const char* expected;  // the equipped item after loading
    const char* logStart;
};

// SaveTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct EquipFallbackTest : SaveTest, ::testing::WithParamInterface<FallbackCase> {};

TEST_P(EquipFallbackTest, AnUnwearableSelectionFallsBackToTheDefaultWithALogLine) {
    const FallbackCase& c = GetParam();
    Plant(kShop, c.file);
    Start()->Init();
    ASSERT_NE(shop->Current(c.type), nullptr);
    EXPECT_EQ(shop->Current(c.type)->itemName, c.expected);
    EXPECT_TRUE(shop->Current(c.type)->isSelected);
    EXPECT_TRUE(LogHasPrefix(c.logStart)) << c.logStart;
}

// The fixture sets dressModelCount to 4, so dress ids 0 to 3 can be worn while 9 and -1 cannot.
// Empty entries fill places 0 and 1 so that Gown and Mini meet the dresses at 2 and 3. In the last
// case Long sits at place 4, whose content is a hair's, but is typed as a skin tone, for which
// that place has no face or skin material.
INSTANTIATE_TEST_SUITE_P(
    Selections, EquipFallbackTest,
    ::testing::Values(
        FallbackCase{
            "DressIdPastTheBridesDresses",
            R"({"shopItems":[{},{},{"itemName":"Gown","type":1},{"itemName":"Mini","isSelected":true,"type":1,"dressID":9}]})",
            ShopItem::Type::WeddingDress, "Gown", "ShopSystem: the equipped WeddingDress \"Mini\" cannot dress"},
        FallbackCase{
            "NegativeDressId",
            R"({"shopItems":[{},{},{"itemName":"Gown","type":1},{"itemName":"Mini","isSelected":true,"type":1,"dressID":-1}]})",
            ShopItem::Type::WeddingDress, "Gown", "ShopSystem: the equipped WeddingDress \"Mini\" cannot dress"},
        FallbackCase{
            "HairContentTypedAsASkinTone",
            R"({"shopItems":[{"itemName":"Light"},{},{"type":1},{"type":1},{"itemName":"Long","isSelected":true,"type":0}]})",
            ShopItem::Type::SkinTone, "Light", "ShopSystem: the equipped SkinTone \"Long\" cannot dress"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that exists but is not the file: kept aside byte for byte, one
// line naming it, and the start goes on as on a first start.
struct CorruptCase {
    const char* name;
    // The same text is planted as both files, so a case about the shape of the lists has to name
    // both keys.
    const char* text;
};

struct CorruptFileTest : SaveTest, ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsKeptAsideAndTreatedAsMissing) {
    Plant(kShop, GetParam().text);
    Plant(kUnlock, GetParam().text);
    Start()->Init();
    // The unreadable bytes have to be set aside before the defaults are written under the old
    // name; in the other order they would be lost.
    EXPECT_EQ(Read(std::string(kShop) + ".bad"), GetParam().text);
    EXPECT_EQ(Read(std::string(kUnlock) + ".bad"), GetParam().text);
    EXPECT_EQ(Read(kShop), kFirstShop);
    EXPECT_EQ(Read(kUnlock), kFirstUnlock);
    EXPECT_TRUE(LogHasPrefix("Save file " + Path(kShop) + " cannot be parsed ("));
    EXPECT_TRUE(LogHasPrefix("Save file " + Path(kUnlock) + " cannot be parsed ("));
}

// Two kinds of damage get the same treatment: text that does not parse, such as the cut-off string
// or the byte 0xFF, which UTF-8 never contains, and well-formed JSON of the wrong shape, such as a
// number where the list belongs.
INSTANTIATE_TEST_SUITE_P(Files, CorruptFileTest,
                         ::testing::Values(CorruptCase{"Torn", R"({"shopItems":[{"itemName":"Li)"},
                                           CorruptCase{"Empty", ""}, CorruptCase{"NotAnObject", "[1,2]"},
                                           CorruptCase{"ListNotAList", R"({"shopItems":7,"unlockedItems":7})"},
                                           CorruptCase{"EntryNotAnObject", R"({"shopItems":[1],"unlockedItems":[1]})"},
                                           CorruptCase{"NotUtf8", "{\"shopItems\":[{\"itemName\":\"\xff\"}]}"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarkCase {
    const char* name;
    // The marks set before the start.
    bool clearShop, updateShop, clearUnlock, updateUnlock;
    // The steps expected to run; no case expects both a merge and a clear of the same file.
    bool shopMerged, shopCleared, unlockMerged, unlockCleared;
};

struct MarkTest : SaveTest, ::testing::WithParamInterface<MarkCase> {};

// Both files hold progress and lack a catalogue entry; each mark does its
// own file's step, a clear winning over an update.
TEST_P(MarkTest, EachMarkTakesItsStep) {
    const MarkCase& c = GetParam();
    Plant(kShop, R"({"shopItems":[{"itemName":"Light"},{"itemName":"Tan","isSelected":true,"isBought":true}]})");
    Plant(kUnlock, R"({"unlockedItems":[{"itemName":"Tiara","startLevel":2,"endLevel":5,"percentage":50.0}]})");
    DataManager::marks().clearShopSystemData = c.clearShop;
    DataManager::marks().updateShopSystemData = c.updateShop;
    DataManager::marks().clearUnlockedSystemData = c.clearUnlock;
    DataManager::marks().updateUnlockedSystemData = c.updateUnlock;
    Start()->Init();
    const std::string shopText = Read(kShop), unlockText = Read(kUnlock);
    // The planted file has no Bob, so finding it shows that a merge or a clear wrote the missing
    // catalogue entries.
    EXPECT_EQ(shopText.find("\"Bob\"") != std::string::npos, c.shopMerged || c.shopCleared);
    // The two keys are neighbours only while Tan keeps its stored price of 0, which is left out. A
    // clear writes Tan as in the catalogue, with the price of 300 after the name and no selection,
    // so the search fails.
    EXPECT_EQ(shopText.find(R"("itemName":"Tan","isSelected")") != std::string::npos, !c.shopCleared);
    EXPECT_EQ(shop->currentSkinTone->itemName, c.shopCleared ? "Light" : "Tan");
    EXPECT_EQ(unlockText.find("Gloves") != std::string::npos, c.unlockMerged || c.unlockCleared);
    EXPECT_EQ(unlockText.find("50.0") != std::string::npos, !c.unlockCleared);
    EXPECT_EQ(unlocks->unlockedSystemData.unlockedItems[0].percentage, c.unlockCleared ? 0.0f : 50.0f);
    EXPECT_EQ(LogCount("Update Shop System"), c.shopMerged ? 1 : 0);
    EXPECT_EQ(LogCount("Update Unlocked System"), c.unlockMerged ? 1 : 0);
    // Only a merge that ran takes its mark down; when the clear wins, the update mark is still set
    // afterwards.
    EXPECT_EQ(DataManager::marks().updateShopSystemData, c.updateShop && !c.shopMerged);
    EXPECT_EQ(DataManager::marks().updateUnlockedSystemData, c.updateUnlock && !c.unlockMerged);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, MarkTest,
    ::testing::Values(MarkCase{"None", false, false, false, false, false, false, false, false},
                      MarkCase{"UpdateShop", false, true, false, false, true, false, false, false},
                      MarkCase{"ClearShop", true, false, false, false, false, true, false, false},
                      MarkCase{"ClearWinsOverUpdateShop", true, true, false, false, false, true, false, false},
                      MarkCase{"UpdateUnlock", false, false, false, true, false, false, true, false},
                      MarkCase{"ClearUnlock", false, false, true, false, false, false, false, true},
                      MarkCase{"ClearWinsOverUpdateUnlockAndTheShopStillLoads", false, false, true, true, false, false,
                               false, true},
                      MarkCase{"Every", true, true, true, true, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, LoadingAnUnlockEntryRecomputesItsStepsFromItsWindow) {
    Plant(
        kUnlock,
        R"({"unlockedItems":[{"itemName":"Tiara","startLevel":3,"endLevel":9,"iterationCount":2.0,"currentIterationCount":1.0}]})");
    Start()->Init();
    const UnlockedItem& tiara = unlocks->unlockedSystemData.unlockedItems[0];
    // 9 - 3 + 1 = 7 from the stored window, not the stored 2 and not the 4 of the catalogue's
    // levels 2 to 5. The progress of 1 is kept as stored.
    EXPECT_EQ(tiara.iterationCount, 7.0f);
    EXPECT_EQ(tiara.currentIterationCount, 1.0f);
    // Beyond the file, the catalogue's own values stand.
    EXPECT_EQ(unlocks->unlockedSystemData.unlockedItems[1].iterationCount, 5.0f);
}

}  // namespace
