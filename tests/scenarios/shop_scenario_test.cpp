// The shop from the command line: a data folder seeded with 500 diamonds, an
// input script that opens the shop, buys, claims by video and closes; then a
// restart that finds what was bought owned and worn.
#include <gtest/gtest.h>

#include "platform/storage/stored_settings.h"
#include "tests/scenarios/scenario_fixture.h"

namespace {

using namespace scenarios;
namespace fs = std::filesystem;
using engine::JsonValue;

struct ShopScenarioTest : ScenarioTest {
    // The stored wallet of a data folder that has never run the game.
    void Seed(int diamonds) {
        fs::create_directories(data);
        engine::StoredSettings prefs((data / "prefs.sqlite3").string());
        prefs.SetInt("diamondCount", diamonds);
    }
    fs::path Script(const std::string& events) {
        fs::path p = root / "input.json";
        EXPECT_TRUE(engine::Files::WriteAllText(p.string(), R"({"events":[)" + events + "]}").ok());
        return p;
    }
    // The entry of the shop file for an item: {"isBought":…, "isSelected":…} as stored.
    std::pair<bool, bool> Stored(const std::string& name) {
        auto doc = JsonValue::Parse(Read(data / "ShopSystemData.txt"));
        EXPECT_TRUE(doc.ok());
        if (!doc) return {false, false};
        for (const JsonValue& e : doc->Find("shopItems")->items()) {
            if (e.Find("itemName")->stringValue() != name) continue;
            auto flag = [&](const char* key) { return e.Find(key) && e.Find(key)->boolValue(); };
            return {flag("isBought"), flag("isSelected")};
        }
        ADD_FAILURE() << "no " << name << " in the shop file";
        return {false, false};
    }
};

TEST_F(ShopScenarioTest, AScriptBuysAndClaimsAndARestartFindsItOwnedAndWorn) {
    Seed(500);
    // Level 1 opens with its first instruction: OK, then the shop.
    fs::path input = Script(R"({"at":1.3,"press":"OkButton"},
        {"at":1.6,"press":"ShopButton"},
        {"at":1.8,"press":"DressTab"}, {"at":2.0,"press":"ShopItem_Ivory Mermaid"}, {"at":2.2,"press":"BuyButton"},
        {"at":2.4,"press":"SkinToneTab"}, {"at":2.6,"press":"ShopItem_Fair"}, {"at":2.8,"press":"BuyButton"},
        {"at":3.0,"press":"ShopItem_Tan"}, {"at":3.2,"press":"BuyButton"},
        {"at":3.4,"press":"HairTab"}, {"at":3.6,"press":"ShopItem_Auburn Bob"}, {"at":3.8,"press":"ClaimButton"},
        {"at":5.0,"press":"ShopCloseButton"})");
    fs::path report = root / "report.json";
    Outcome r = Start({"--headless", "--data-dir", data.string(), "--ads", "fill", "--input", input.string(),
                       "--seconds", "6", "--report", report.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    JsonValue rep = Report(report);
    const JsonValue* shop = rep.Find("shop");
    ASSERT_NE(shop, nullptr);
    std::vector<std::string> actions;
    for (const JsonValue& a : shop->Find("actions")->items())
        actions.push_back(a.Find("action")->stringValue() + " " + a.Find("item")->stringValue() + " " +
                          std::to_string(a.Find("wallet")->intValue()));
    // Tan (300) is more than the 50 left: the notice, no charge.
    EXPECT_EQ(actions, (std::vector<std::string>{
                           "open  500", "tab hair 500", "tab weddingDress 500", "preview Ivory Mermaid 500",
                           "buy Ivory Mermaid 200", "tab skinTone 200", "preview Fair 200", "buy Fair 50",
                           "preview Tan 50", "notEnough Tan 50", "tab hair 50", "preview Auburn Bob 50",
                           "video Auburn Bob 50", "claim Auburn Bob 50", "equip Auburn Bob 50", "close  50"}));
    EXPECT_EQ(shop->Find("equipped")->Dump(),
              R"({"skinTone":"Fair","weddingDress":"Ivory Mermaid","hair":"Auburn Bob"})");
    EXPECT_EQ(rep.Find("stored")->Find("diamondCount")->intValue(), 50);
    {
        engine::StoredSettings prefs((data / "prefs.sqlite3").string());
        EXPECT_EQ(prefs.GetInt("diamondCount", -1), 50);
    }
    for (const char* name : {"Ivory Mermaid", "Fair", "Auburn Bob"})
        EXPECT_EQ(Stored(name), std::make_pair(true, true)) << name;
    for (const char* name : {"Classic Ball Gown", "Light", "Long Chestnut"})
        EXPECT_EQ(Stored(name), std::make_pair(true, false)) << name;
    EXPECT_EQ(Stored("Tan"), std::make_pair(false, false));
    int bought = 0, claimed = 0;
    for (const JsonValue& e : rep.Find("events")->items()) {
        const JsonValue* name = e.Find("name");
        const JsonValue* sdk = e.Find("sdk");
        if (!sdk || sdk->stringValue() != "analytics") continue;  // the social service relays them too
        if (name && name->stringValue() == "item_bought") ++bought;
        if (name && name->stringValue() == "item_rv") {
            ++claimed;
            EXPECT_EQ(e.Find("params")->Find("hair")->stringValue(), "Auburn Bob");
        }
    }
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(claimed, 1);

    // A restart: the shop file dresses the new level's bride.
    fs::path again = root / "again.json";
    r = Start({"--headless", "--data-dir", data.string(), "--seconds", "2", "--report", again.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    rep = Report(again);
    EXPECT_EQ(rep.Find("shop")->Find("equipped")->Dump(),
              R"({"skinTone":"Fair","weddingDress":"Ivory Mermaid","hair":"Auburn Bob"})");
    EXPECT_EQ(rep.Find("shop")->Find("wearing")->Dump(),
              R"({"skinTone":"Fair","weddingDress":"Ivory Mermaid","hair":"Auburn Bob"})");
    EXPECT_EQ(rep.Find("stored")->Find("diamondCount")->intValue(), 50);
    EXPECT_EQ(Stored("Ivory Mermaid"), std::make_pair(true, true));
}

}  // namespace
