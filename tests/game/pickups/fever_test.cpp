// The fever meter: where it is in use, what ticks it, the start with a full
// meter (once a level), what fever does and how it ends.
#include "game/pickups/diamond.h"
#include "game/services/config_debug.h"
#include "platform/physics/box_collider.h"
#include "tests/game/pickups/outfit_fixture.h"

namespace game::testing {
namespace {

// Clothes put on a dressed player fill the four slots of the fever meter, and the tests read the
// effects from the meter's flags, her speed and gravity, the animator and a diamond's area. A full
// meter starts fever within the SetClothes call itself, so those checks need no frame, while the
// timed end needs Seconds. FeverFinish ends it by hand and leaves isFeverDone set, after which a
// full meter starts nothing.
struct FeverTest : OutfitTest {
    // One item for each slot, which is why a used meter adds up to 4.
    void FillMeter() {
        for (int id : {kVeil, kWeddingDress, kBouquet, kHeels}) clothes->SetClothes(id);
    }
    // A diamond's pick-up area, whose width fever multiplies.
    BoxCollider* DiamondArea() {
        world.BeginBuild();
        GameObject* o = world.CreateObject("Diamond");
        o->transform()->localPosition = {20, 0, 0};  // out of her way: a collected diamond hides
        auto* box = o->AddComponent<BoxCollider>(Vector3{1, 1, 1});
        box->isTrigger = true;
        o->AddComponent<Diamond>();
        world.EndBuild();
        return box;
    }
};

TEST_F(FeverTest, TheMeterIsInUseOnlyInTheDefaultVariantAndAboveLevelThree) {
    struct Case {
        int feverVariant, levelIndex;
        bool used;
    };
    // Levels 3 and 4 pin the boundary in variant 0; level 8 in variant 1 shows that a high level
    // does not help there.
    for (const Case& c : {Case{0, 4, true}, Case{0, 3, false}, Case{1, 8, false}, Case{0, 21, true}}) {
        SCOPED_TRACE(::testing::Message() << "variant " << c.feverVariant << " level " << c.levelIndex);
        // The variant has to be chosen before the player is made, since isFeverUsed is read
        // straight after.
        Variant(c.feverVariant);
        DressedPlayer(c.levelIndex);
        EXPECT_EQ(fever->isFeverUsed, c.used);
        FillMeter();
        EXPECT_EQ(fever->isFeverActivated, c.used);
        EXPECT_EQ(Shown(fever->angelWing), c.used);
        EXPECT_EQ(fever->dress + fever->shoes + fever->bouquet + fever->veil, c.used ? 4 : 0);
        // Ends this case's fever before the next one dresses another player in the same world.
        fever->FeverFinish();
    }
}

TEST_F(FeverTest, AFullMeterStartsFeverOnceAndItEndsFourSecondsLater) {
    ControllerPlayer* p = DressedPlayer();
    BoxCollider* area = DiamondArea();
    const Vector3 narrow = area->size;
    clothes->SetClothes(kVeil);
    clothes->SetClothes(kVeil);
    EXPECT_EQ(fever->veil, 1) << "an item counts once on the meter";
    FillMeter();
    ASSERT_TRUE(fever->isFeverActivated);
    EXPECT_FLOAT_EQ(p->currentSpeed, 15);
    EXPECT_FLOAT_EQ(p->currentGravity, 1.75f);
    EXPECT_TRUE(p->animator->GetBool("Angel"));
    EXPECT_TRUE(Shown(fever->feverImg));
    EXPECT_FALSE(Shown(fever->itemContainer));
    EXPECT_FLOAT_EQ(area->size.x, narrow.x * 4);
    // A fifth item during fever: nothing starts again.
    clothes->SetClothes(kHeels);
    // Asks again by hand while the meter is full and fever is running, the state in which a second
    // start would multiply the width again.
    fever->CheckFever();
    EXPECT_FLOAT_EQ(area->size.x, narrow.x * 4) << "the reach grows once, not sixteen-fold";
    Seconds(4.1);
    EXPECT_FALSE(fever->isFeverActivated);
    EXPECT_TRUE(fever->isFeverDone);
    EXPECT_FLOAT_EQ(p->currentGravity, 4);
    EXPECT_FALSE(Shown(fever->angelWing));
    EXPECT_FALSE(Shown(fever->feverImg));
    EXPECT_FALSE(p->animator->GetBool("Angel"));
    EXPECT_FLOAT_EQ(area->size.x, narrow.x) << "one widening, one narrowing";
    EXPECT_FLOAT_EQ(p->currentSpeed, 8);
    // Tearing the dress and putting on a new one would complete the meter again, so only the
    // finished fever holds back a second start.
    clothes->TearDress();
    clothes->SetClothes(kWeddingDress);
    EXPECT_FALSE(fever->isFeverActivated) << "fever runs once a level";
}

TEST_F(FeverTest, ATornDressEmptiesTheDressSlotAndANewDressStartsFever) {
    DressedPlayer();
    for (int id : {kVeil, kBouquet, kHeels}) clothes->SetClothes(id);
    fever->CalculateFever(ClothesOrganizer::kFeverDress);
    fever->isFeverActivated = false;  // as if the full meter had been reached without starting
    fever->isFeverDone = false;
    fever->dress = 0;
    fever->CalculateFever(ClothesOrganizer::kFeverTorn);
    EXPECT_EQ(fever->dress, 0);
    // Veil, bouquet and shoes are still counted, so the gown alone completes the meter. Both flags
    // were cleared above because a finished fever would block the start.
    clothes->SetClothes(kWeddingDress);
    EXPECT_TRUE(fever->isFeverActivated);
}

TEST_F(FeverTest, FeverFinishAtAnyTimeClosesFeverAndSetsGravityFour) {
    ControllerPlayer* p = DressedPlayer();
    // A value far from 4, so the 4 below can only come from FeverFinish, called here with no fever
    // running.
    p->currentGravity = 20;
    fever->FeverFinish();
    EXPECT_TRUE(fever->isFeverDone);
    EXPECT_FLOAT_EQ(p->currentGravity, 4);
    FillMeter();
    EXPECT_FALSE(fever->isFeverActivated);
}

}  // namespace
}  // namespace game::testing
