// Diamonds on the track: who collects them, what a pick-up leaves behind,
// and the fever mode's wider pick-up areas.
#include "game/pickups/diamond.h"

#include "game/pickups/diamond_collector.h"
#include "game/pickups/item_collector.h"
#include "game/scenes/level_diamonds.h"
#include "tests/game/runners/runner_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Diamonds and runners are placed in a test world, frames are run so that their areas can meet,
// and the wallet's count and the destroyed objects tell who collected what. The constructor gives
// the level controller the collector whose count the tests read. Bodies are made with 0 for the
// player and 1 for the rival, and only the former may add to the count. The fever tests switch the
// pick-up areas through a DiamondCollector and compare box sizes with a copy taken beforehand.
struct DiamondTest : RunnerTest {
    ItemCollector* wallet = nullptr;

    DiamondTest() {
        LevelController* lc = MakeLevelController();
        wallet = world.CreateObject("ItemCollector")->AddComponent<ItemCollector>();
        lc->collector = wallet;
    }
    Diamond* Place(Vector3 at) {
        GameObject* o = DiamondPrefab().Instantiate(at, Quaternion::identity());
        return o->GetComponent<Diamond>();
    }
};

TEST_F(DiamondTest, ThePlayerCollectsADiamondAndItsBurstPlaysOn) {
    Diamond* d = Place({0, 1, 5});
    // The burst and the diamond's object are fetched while the diamond lives; after the pick-up
    // the checks use these pointers and no longer go through d.
    GameObject* burst = d->particleEffect;
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->activeSelf());
    GameObject* diamondObject = d->gameObject();
    MakeBody("Player", {0, 0, 5}, 0);
    Frames(3);
    EXPECT_EQ(wallet->levelDiamondCount, 1);
    EXPECT_TRUE(diamondObject->destroyed());
    EXPECT_FALSE(burst->destroyed()) << "the burst was detached before the diamond went";
    EXPECT_EQ(burst->transform()->parent(), nullptr);
    EXPECT_TRUE(burst->activeInHierarchy());
    EXPECT_NEAR(burst->transform()->position().z, 5, 1e-4);
}

TEST_F(DiamondTest, ARivalPassesThroughAndThePlayerCanStillCollectIt) {
    Diamond* d = Place({0, 1, 5});
    Controller* rival = MakeBody("Rival", {0, 0, 5}, 1);
    Frames(3);
    EXPECT_FALSE(d->gameObject()->destroyed());
    EXPECT_EQ(wallet->levelDiamondCount, 0);
    // The rival leaves first and the player starts 15 units away, so the pick-up comes from a body
    // newly arriving at an area a rival has already been in.
    rival->transform()->localPosition = {0, 0, 20};
    Controller* player = MakeBody("Player", {0, 0, 20}, 0);
    Frames(2);
    player->transform()->localPosition = {0, 0, 5};
    Frames(3);
    EXPECT_TRUE(d->gameObject()->destroyed());
    EXPECT_EQ(wallet->levelDiamondCount, 1);
}

TEST_F(DiamondTest, OnlyRunnersCount) {
    Diamond* d = Place({0, 1, 5});
    Box("crate", {0, 1, 5}, {1, 1, 1}, "Untagged", true);
    Frames(3);
    EXPECT_FALSE(d->gameObject()->destroyed());
}

TEST_F(DiamondTest, AnActivatedDiamondFollowsItsTargetAndIsNoLongerCollected) {
    Diamond* d = Place({0, 1, 5});
    // A layer other than 0 beforehand, so that the 0 after Activate shows it was reset.
    d->gameObject()->layer = 12;
    GameObject* target = world.CreateObject("DiamondTarget");
    // The target stands where the diamond already is, so following it does not carry the diamond
    // out of the player's reach; being active is what prevents the pick-up.
    target->transform()->localPosition = {0, 1, 5};
    d->Activate(target->transform());
    EXPECT_TRUE(d->active);
    EXPECT_EQ(d->target, target->transform());
    EXPECT_EQ(d->transform()->parent(), target->transform());
    EXPECT_EQ(d->gameObject()->layer, 0);
    EXPECT_TRUE(d->particleEffect->activeInHierarchy());
    MakeBody("Player", {0, 0, 5}, 0);
    Frames(3);
    EXPECT_FALSE(d->gameObject()->destroyed());
    EXPECT_EQ(wallet->levelDiamondCount, 0);
}

TEST_F(DiamondTest, FeverWidensEveryPickUpAreaAndItsEndRestoresTheTemplateSize) {
    std::vector<Diamond*> diamonds;
    // The diamonds stand at z 10, 13, 16 and 19. The player at 10 is to take just the first, as
    // the other three are still read at the end.
    for (int i = 0; i < 4; ++i) diamonds.push_back(Place({0, 1, 10.0f + 3 * i}));
    Vector3 templateSize = diamonds[0]->GetComponent<BoxCollider>()->size;
    auto* collector = world.CreateObject("DiamondCollector")->AddComponent<DiamondCollector>();

    collector->GetAllDiamond(true);
    Vector3 wide = diamonds[1]->GetComponent<BoxCollider>()->size;
    EXPECT_FLOAT_EQ(wide.x, templateSize.x * 4);
    EXPECT_FLOAT_EQ(wide.y, templateSize.y);
    EXPECT_FLOAT_EQ(wide.z, templateSize.z * 4);
    // One is collected during the fever; the rest are narrowed back.
    GameObject* taken = diamonds[0]->gameObject();
    MakeBody("Player", {0, 0, 10}, 0);
    Frames(3);
    EXPECT_TRUE(taken->destroyed());
    collector->GetAllDiamond(false);
    // Starts at 1 because the first diamond was destroyed while wide; narrowing has to cope with
    // that gap.
    for (size_t i = 1; i < diamonds.size(); ++i) {
        Vector3 s = diamonds[i]->GetComponent<BoxCollider>()->size;
        EXPECT_FLOAT_EQ(s.x, templateSize.x) << i;
        EXPECT_FLOAT_EQ(s.y, templateSize.y) << i;
        EXPECT_FLOAT_EQ(s.z, templateSize.z) << i;
    }
}

TEST_F(DiamondTest, AWidenedAreaReachesAPlayerBesideTheDiamond) {
    Diamond* d = Place({0, 1, 5});
    world.CreateObject("DiamondCollector")->AddComponent<DiamondCollector>()->GetAllDiamond(true);
    // Widened, the half-width is 0.5 * 4 = 2, and with the runner's 0.3 the reach is 2.3, which
    // covers 1.6; the normal reach of 0.8 does not.
    MakeBody("Player", {1.6f, 0, 5}, 0);  // beyond the normal half-width of 0.5 + 0.3
    Frames(3);
    EXPECT_TRUE(d->gameObject()->destroyed());
    EXPECT_EQ(wallet->levelDiamondCount, 1);
}

}  // namespace
