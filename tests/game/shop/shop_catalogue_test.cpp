// The shipped catalogue and the reader's refusals.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "game/art/models/hair_templates.h"
#include "game/shop/shop_content.h"
#include "platform/render/material.h"
#include "platform/storage/files.h"
#include "tests/game/game_fixture.h"
#include "tests/game/scratch_folder.h"

using namespace game;

namespace {

// Holds the game's own shop data to its promises, then gives the reader one faulty catalogue after
// another and compares each refusal word for word. The first test reads the content folder under
// the source directory, which ALTAR_SOURCE_DIR names and which is otherwise the working directory,
// and tallies items by kind. The parameterised test writes each case's JSON to a scratch file and
// expects the path, a colon and the case's text as the error. Both pass HairTemplate to the
// reader, so the hair styles they accept are those of the real bride.
std::string SourceDir() {
    const char* env = std::getenv("ALTAR_SOURCE_DIR");
    return env ? env : ".";
}

// Rounds to the nearest of 256 steps, so tiny float differences do not make two equal colours look
// distinct: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
int Byte(float c) { return static_cast<int>(c * 255.0f + 0.5f); }

// Every item of a kind looks different: another model or another colour.
TEST(ShippedCatalogue, HasEnoughDistinctItemsOfEachKindWithTheirContent) {
    auto content = ReadShopContent(SourceDir() + "/content", HairTemplate);
    ASSERT_TRUE(content) << content.error();
    // A set keeps one entry per look while counts takes every item, so 8 hairs of which two share
    // style and colour leave 7 looks and fail the comparison below.
    std::map<ShopItem::Type, std::set<std::tuple<std::string, int, int, int>>> looks;
    std::map<ShopItem::Type, int> counts, rewarding;
    for (const ShopItem& item : content->shop.items) {
        ASSERT_TRUE(item.CanDress(kBrideDressCount)) << item.itemName;
        // The face material of a skin tone is not compared, so two tones that differ only in the
        // face count as the same look.
        const engine::Material* m = item.type == ShopItem::Type::SkinTone       ? item.skinMaterial.get()
                                    : item.type == ShopItem::Type::WeddingDress ? item.dressMaterial.get()
                                                                                : item.hairMaterial.get();
        std::string model = item.type == ShopItem::Type::WeddingDress ? std::to_string(item.dressID)
                            : item.type == ShopItem::Type::Hair       ? item.hairTemplate.name()
                                                                      : "";
        looks[item.type].insert({model, Byte(m->color.r), Byte(m->color.g), Byte(m->color.b)});
        counts[item.type]++;
        rewarding[item.type] += item.usageType == ShopItem::UsageType::Rewarding;
    }
    // Reading counts by key also creates a missing entry at 0, so the loop below visits all three
    // kinds even if the catalogue lacks one.
    EXPECT_GE(counts[ShopItem::Type::SkinTone], 6);
    EXPECT_GE(counts[ShopItem::Type::WeddingDress], 8);
    EXPECT_GE(counts[ShopItem::Type::Hair], 8);
    for (auto [type, n] : counts) {
        EXPECT_EQ(looks[type].size(), static_cast<size_t>(n)) << TypeName(type) << ": two items look the same";
        EXPECT_GE(rewarding[type], 1) << TypeName(type) << ": none to win with a video";
    }
    EXPECT_FALSE(content->unlocks.empty());
}

struct RefusalCase {
    // Becomes the end of the generated test's name, so it must be unique among the cases and hold
    // only letters, digits or underscores.
    const char* name;
    const char* catalogue;
    const char* error;  // after "PATH: "
};

struct CatalogueRefusalTest : ::testing::TestWithParam<RefusalCase> {};

TEST_P(CatalogueRefusalTest, NamesTheEntryAndTheMember) {
    const std::string path = game::testing::ScratchDataFolder() + "/catalogue.json";
    ASSERT_TRUE(engine::Files::WriteAllText(path, GetParam().catalogue));
    auto read = ReadShopCatalogue(path, HairTemplate);
    // Must stop here if the catalogue is accepted, because the next line reads the error of a
    // failed result.
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), path + ": " + GetParam().error);
}

// Entries are counted from 0 in the messages, so the repeated name is blamed on shopItems[1], the
// second one. Dress ids count from 0 too: with 5 dresses the last valid id is 4, and 5 is the
// first one past the end.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueRefusalTest,
    ::testing::Values(
        RefusalCase{"NoList", "{}", "\"shopItems\" must be a list"},
        RefusalCase{"NoName", R"({"shopItems":[{"type":0}]})", "shopItems[0] \"itemName\" must be a non-empty text"},
        RefusalCase{"BadType", R"({"shopItems":[{"itemName":"A","type":3}]})",
                    "shopItems[0] \"type\" must be 0, 1 or 2"},
        RefusalCase{"BadColour", R"({"shopItems":[{"itemName":"A","skin":"pink","face":"#FFFFFF"}]})",
                    "shopItems[0] \"skin\" must be a colour \"#RRGGBB\""},
        RefusalCase{"DressPastTheBride", R"({"shopItems":[{"itemName":"B","type":1,"dressID":5,"dress":"#FFFFFF"}]})",
                    "shopItems[0] \"dressID\" must name one of the bride's 5 dresses"},
        RefusalCase{"UnknownHair", R"({"shopItems":[{"itemName":"C","type":2,"style":"Mohawk","hair":"#000000"}]})",
                    "shopItems[0] \"style\" must be one of the bride's hair styles"},
        RefusalCase{
            "RepeatedName",
            R"({"shopItems":[{"itemName":"A","skin":"#FFFFFF","face":"#FFFFFF"},{"itemName":"A","skin":"#FFFFFF","face":"#FFFFFF"}]})",
            "shopItems[1] \"itemName\" repeats an earlier entry"},
        RefusalCase{
            "DefaultOfTheWrongKind",
            R"({"defaults":{"skinTone":"A","weddingDress":"A","hair":"A"},"shopItems":[{"itemName":"A","skin":"#FFFFFF","face":"#FFFFFF"}]})",
            "\"defaults\" must name a skin tone, a wedding dress and a hair"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
