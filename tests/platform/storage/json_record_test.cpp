/*
 * Turns small records into JSON text and back, and checks the parser below them. The records are
 * plain structs whose Visit names each stored field once; WriteRecord and ReadRecord are driven by
 * that list, so it fixes both the member names and their order in the text. Reading is forgiving
 * about fields, where a missing, unknown or unfit value leaves the record's own value, but strict
 * about the text, where a syntax error fails the whole read. The last two tests call JsonValue
 * directly for its depth limit and its handling of duplicate members.
 */
#include "platform/storage/json_record.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {

enum class ItemType { SkinTone = 0, WeddingDress = 1, Hair = 2 };
enum class UsageType { Normal = 0, Rewarding = 1, Unlockable = 2 };

// Filled by brace lists in SampleCatalogue, so the order of the first seven fields matters there;
// the order in the text comes from Visit.
struct Item {
    std::string itemName;
    int price = 0;
    bool isSelected = false;
    bool isBought = false;
    ItemType type = ItemType::SkinTone;
    UsageType usageType = UsageType::Normal;
    int dressID = 0;
    std::string icon = "not stored";  // not listed in Visit, never written

    // Fields are passed as non-const references, so the same list can serve a visitor that reads
    // them and one that fills them.
    template <class V>
    void Visit(V& v) {
        v("itemName", itemName);
        v("price", price);
        v("isSelected", isSelected);
        v("isBought", isBought);
        v("type", type);
        v("usageType", usageType);
        v("dressID", dressID);
    }
};

struct Catalogue {
    std::vector<Item> shopItems;
    template <class V>
    void Visit(V& v) {
        v("shopItems", shopItems);
    }
};

struct Version {
    float versionNumber = 0;
    bool clearAllSettings = false;
    bool clearShopSystemData = false;
    template <class V>
    void Visit(V& v) {
        v("versionNumber", versionNumber);
        v("clearAllSettings", clearAllSettings);
        v("clearShopSystemData", clearShopSystemData);
    }
};

struct Mixed {
    double ratio = 0;
    int64_t big = 0;
    std::optional<Version> version;
    std::vector<int> levels;
    std::vector<std::string> names;
    template <class V>
    void Visit(V& v) {
        v("ratio", ratio);
        v("big", big);
        v("version", version);
        v("levels", levels);
        v("names", names);
    }
};

Catalogue SampleCatalogue() {
    Catalogue c;
    c.shopItems.push_back({"Skin0", 0, true, true, ItemType::SkinTone, UsageType::Normal, 0});
    c.shopItems.push_back({"Dress \"Inci\"", 250, false, false, ItemType::WeddingDress, UsageType::Rewarding, 3});
    // Only the name differs from a default Item, so with defaults left out just the name is
    // written.
    c.shopItems.push_back({"Hair1", 0, false, false, ItemType::SkinTone, UsageType::Normal, 0});
    return c;
}

}  // namespace

TEST(JsonRecord, WritesCompactTextInDeclarationOrderWithAllMembers) {
    EXPECT_EQ(WriteRecord(SampleCatalogue()),
              "{\"shopItems\":["
              "{\"itemName\":\"Skin0\",\"price\":0,\"isSelected\":true,\"isBought\":true,\"type\":0,\"usageType\":0,"
              "\"dressID\":0},"
              "{\"itemName\":\"Dress \\\"Inci\\\"\",\"price\":250,\"isSelected\":false,\"isBought\":false,\"type\":1,"
              "\"usageType\":1,\"dressID\":3},"
              "{\"itemName\":\"Hair1\",\"price\":0,\"isSelected\":false,\"isBought\":false,\"type\":0,\"usageType\":0,"
              "\"dressID\":0}]}");
    Version v{1.1f, false, true};
    // The float is written as 1.1, not as 1.100000023841858, which is what it becomes when widened
    // to double.
    EXPECT_EQ(WriteRecord(v), "{\"versionNumber\":1.1,\"clearAllSettings\":false,\"clearShopSystemData\":true}");
}

TEST(JsonRecord, OmittingDefaultsLeavesOutEveryDefaultMember) {
    JsonWriteOptions omit{.omitDefaults = true};
    EXPECT_EQ(WriteRecord(SampleCatalogue(), omit),
              "{\"shopItems\":["
              "{\"itemName\":\"Skin0\",\"isSelected\":true,\"isBought\":true},"
              "{\"itemName\":\"Dress \\\"Inci\\\"\",\"price\":250,\"type\":1,\"usageType\":1,\"dressID\":3},"
              "{\"itemName\":\"Hair1\"}]}");
    EXPECT_EQ(WriteRecord(Item{}, omit), "{}");
    EXPECT_EQ(WriteRecord(Mixed{}, omit), "{\"levels\":[],\"names\":[]}");  // lists are never left out
    // A whole real keeps its ".0" and an empty optional is written as null.
    EXPECT_EQ(WriteRecord(Mixed{}), "{\"ratio\":0.0,\"big\":0,\"version\":null,\"levels\":[],\"names\":[]}");
}

TEST(JsonRecord, ReadingIgnoresUnknownMembersAndLeavesAbsentOnesAsTheyAre) {
    Catalogue c;
    Status s = ReadRecord(
        "{\"future\":{\"x\":[1,2]},\"shopItems\":[{\"itemName\":\"A\",\"colour\":\"red\",\"type\":2,\"price\":5},"
        "{\"isBought\":true}]}",
        c);
    ASSERT_TRUE(s) << s.error();
    ASSERT_EQ(c.shopItems.size(), 2u);
    EXPECT_EQ(c.shopItems[0].itemName, "A");
    EXPECT_EQ(c.shopItems[0].type, ItemType::Hair);
    EXPECT_EQ(c.shopItems[0].price, 5);
    EXPECT_FALSE(c.shopItems[0].isBought);
    EXPECT_EQ(c.shopItems[0].icon, "not stored");
    // The second item starts from a default Item, not from a copy of the first: its name is empty,
    // not "A".
    EXPECT_EQ(c.shopItems[1].itemName, "");
    EXPECT_TRUE(c.shopItems[1].isBought);

    // Starting values unlike the defaults show that absent members are left alone and not reset.
    Version v{2.5f, true, false};
    ASSERT_TRUE(ReadRecord("{\"clearShopSystemData\":true}", v));
    EXPECT_EQ(v.versionNumber, 2.5f);
    EXPECT_TRUE(v.clearAllSettings);
    EXPECT_TRUE(v.clearShopSystemData);
}

TEST(JsonRecord, RealsRoundTripExactly) {
    // Includes the edges: 16777216 is 2^24, where floats stop holding every integer; 3.4028235e38
    // is the largest float; 1e-45 rounds to the smallest one above zero; and there is a negative
    // zero.
    const float floats[] = {1.1f, 0.1f, 1.0f / 3.0f, 16777216.0f, 3.4028235e38f, 1e-45f, -0.0f, 123.456f};
    for (float f : floats) {
        SCOPED_TRACE(f);
        Version out{f};
        Version back;
        ASSERT_TRUE(ReadRecord(WriteRecord(out), back));
        // Compares bits, since == would take 0.0 for -0.0.
        EXPECT_EQ(std::memcmp(&back.versionNumber, &f, sizeof f), 0);
    }
    EXPECT_EQ(WriteRecord(Version{1.1f}).substr(0, 20), "{\"versionNumber\":1.1");
    Version typed;
    ASSERT_TRUE(ReadRecord("{\"versionNumber\":1.1}", typed));  // as a person would type it
    EXPECT_EQ(typed.versionNumber, 1.1f);

    Mixed m;
    // Gives 0.30000000000000004, which needs all 17 digits to come back as the same double.
    m.ratio = 0.1 + 0.2;
    m.big = 9007199254740993;  // not representable as a double
    Mixed back;
    ASSERT_TRUE(ReadRecord(WriteRecord(m), back));
    EXPECT_EQ(back.ratio, m.ratio);
    // Going through a double would give 9007199254740992, one less.
    EXPECT_EQ(back.big, m.big);
}

TEST(JsonRecord, MalformedTextIsAnErrorAndChangesNothing) {
    const char* inputs[] = {
        "",
        "{",
        "{\"versionNumber\":}",
        "{\"versionNumber\":1.1,}",
        "{'versionNumber':1}",
        "{\"versionNumber\":1.1} trailing",
        "\xEF\xBB\xBF{\"versionNumber\":3}x",
        "{\"versionNumber\":\"\xff\"}",
        "[1,2,3]",
        "42",
    };
    // Some inputs carry a good value before the fault, such as 1.1 ahead of the trailing word; 7.5
    // must survive, so fields may be set only once the whole text has been accepted. The last two
    // are valid JSON but not objects, so they cannot fill a record.
    for (const char* text : inputs) {
        SCOPED_TRACE(text);
        Version v{7.5f, true, false};
        Status s = ReadRecord(text, v);
        EXPECT_FALSE(s);
        EXPECT_FALSE(s.error().empty());
        EXPECT_EQ(v.versionNumber, 7.5f);
        EXPECT_TRUE(v.clearAllSettings);
    }
    // The reader must return an error here and not run out of stack on 100000 levels.
    std::string deep(100000, '[');
    Version v;
    Status s = ReadRecord(deep + std::string(100000, ']'), v);
    EXPECT_FALSE(s);
    EXPECT_NE(ReadRecord("{", v).error().find("malformed JSON"), std::string::npos);
}

TEST(JsonRecord, AValueThatCannotStandForItsFieldLeavesTheField) {
    struct Case {
        const char* text;
        int expectPrice;
        bool expectBought;
    } cases[] = {
        {"{\"price\":\"12\",\"isBought\":1}", 12, true},          // numbers in text, integer flags convert
        {"{\"price\":12.0}", 12, false},                          // a whole real is an integer
        {"{\"price\":12.5,\"isBought\":\"yes\"}", 9, false},      // not whole, not a flag
        {"{\"price\":3000000000}", 9, false},                     // out of 32-bit range
        {"{\"price\":{\"a\":1},\"isBought\":[true]}", 9, false},  // containers never convert to values
        {"{\"price\":null}", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Item item;
        item.price = 9;
        // The read as a whole succeeds even when a value does not fit; an expected price of 9
        // means the field kept its starting value. For example, 3000000000 is above 2147483647, so
        // it is dropped and not wrapped.
        ASSERT_TRUE(ReadRecord(c.text, item));
        EXPECT_EQ(item.price, c.expectPrice);
        EXPECT_EQ(item.isBought, c.expectBought);
    }
}

// Nesting is bounded while parsing: 201 nested containers (depths 0 to 200)
// are a document, one more is refused whatever follows it, closed or not.
TEST(JsonValue, NestingPastTheLimitIsRefusedWhileParsing) {
    // Repeats the opener depth times, then the closer as often: a depth of 2 with the "a" object
    // opener gives {"a":{"a":0}}. A closed text needs a depth of at least 1, since back() on an
    // empty string is undefined.
    auto nested = [](int depth, const char* open, const char* close, bool closed) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        if (closed) {
            if (text.back() == ':') text += "0";  // the innermost member's value
            for (int i = 0; i < depth; ++i) text += close;
        }
        return text;
    };
    const int limit = JsonValue::kMaxDepth + 1;
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {nested(limit, "[", "]", true), true},
        {nested(limit, "{\"a\":", "}", true), true},
        {nested(limit + 1, "[", "]", true), false},
        {nested(limit + 1, "{\"a\":", "}", true), false},
        {nested(1000000, "[", "]", false), false},  // 1 MB of openers: refused at the limit, never built
        {nested(300000, "{\"k\":[", "]}", true), false},
        {nested(limit, "{\"k\":[", "]}", true), false},  // objects and arrays count alike
    };
    // One repeat of {"k":[ opens two containers, so 201 repeats make 402 levels and are refused,
    // while 201 single openers pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12) + "… " + std::to_string(c.text.size()) + " bytes");
        auto parsed = JsonValue::Parse(c.text);
        EXPECT_EQ(parsed.ok(), c.ok);
        if (!c.ok) {
            EXPECT_NE(parsed.error().find("nested deeper than 200 levels"), std::string::npos) << parsed.error();
        }
    }
    auto deepest = JsonValue::Parse(nested(limit, "[", "]", true));
    ASSERT_TRUE(deepest.ok());
    EXPECT_EQ(deepest->Dump(), nested(limit, "[", "]", true));
}

// A member named twice keeps its first place and its last value; an object
// of many members is read member by member, with no scan per member.
TEST(JsonValue, MembersKeepTheirOrderAndALaterDuplicateReplacesTheEarlier) {
    auto parsed = JsonValue::Parse(R"({"b":1,"a":{"x":1,"x":[2]},"b":3,"c":null})");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->Dump(), R"({"b":3,"a":{"x":[2]},"c":null})");

    std::string many = "{";
    const int n = 100000;
    for (int i = 0; i < n; ++i) many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    // k5 comes again after all 100000 members: it must overwrite the sixth entry and leave the
    // count at n.
    many += ",\"k5\":-5}";
    auto big = JsonValue::Parse(many);
    ASSERT_TRUE(big.ok()) << big.error();
    ASSERT_EQ(big->members().size(), static_cast<size_t>(n));
    EXPECT_EQ(big->members()[5].value.intValue(), -5);
    EXPECT_EQ(big->members()[n - 1].key, "k" + std::to_string(n - 1));
}
