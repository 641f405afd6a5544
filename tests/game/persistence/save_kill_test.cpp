// A writer of the shop file killed (SIGKILL) at random moments: every time,
// the file must parse as one of the two states the writer alternates
// between. ALTAR_KILL_TRIALS sets the number of kills (100 by default; the
// reliability figure in docs/storage.md is a run with 1000).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "game/persistence/save_file.h"
#include "tests/game/persistence/save_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

int Trials() {
    const char* env = std::getenv("ALTAR_KILL_TRIALS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 100;
}

using SaveKillTest = SaveTest;

TEST_F(SaveKillTest, AShopFileWriterKilledAtAnyMomentLeavesAFileThatParses) {
    // A catalogue as large as the shipped one, so a write takes a while.
    std::vector<ShopItem> catalogue = SmallCatalogue();
    for (int i = 0; i < 40; ++i)
        catalogue.push_back(
            Item(("Extra" + std::to_string(i)).c_str(), ShopItem::Type::Hair, 10 * i, ShopItem::UsageType::Normal));
    Start(std::move(catalogue))->Init();
    ShopItem* tan = shop->FindByName("Tan");
    tan->isBought = false;
    manager->SaveShopSystemData();
    const std::string notOwned = Read(kShop);
    tan->isBought = true;
    manager->SaveShopSystemData();
    const std::string owned = Read(kShop);
    ASSERT_NE(owned, notOwned);

    std::mt19937 rng(20261226);
    const int trials = Trials();
    int unparsable = 0, sawOwned = 0, sawNotOwned = 0;
    for (int trial = 0; trial < trials; ++trial) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                tan->isBought = i % 2 == 1;  // first the other state
                manager->SaveShopSystemData();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string text;
        ASSERT_EQ(ReadSaveText(Path(kShop), text), SaveRead::Loaded);
        engine::JsonValue document;
        if (!ReadListRecord(text, "shopItems", document) || (text != owned && text != notOwned)) ++unparsable;
        sawOwned += text == owned;
        sawNotOwned += text == notOwned;
    }
    RecordProperty("kills", trials);
    RecordProperty("unparsable", unparsable);
    std::printf("shop file writer killed %d times: %d files unparsable\n", trials, unparsable);
    EXPECT_EQ(unparsable, 0);
    // Both states turning up shows the kills landed mid-loop.
    EXPECT_GT(sawOwned, 0);
    EXPECT_GT(sawNotOwned, 0);
}

}  // namespace
