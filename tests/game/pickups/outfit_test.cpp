// The outfit: what each item does to the player's bride and to a rival, the
// tear and its rules, the mud splash's timing, the rivals' drawn look.
#include <vector>

#include "platform/core/random.h"
#include "tests/game/pickups/outfit_fixture.h"

namespace game::testing {
namespace {

// What a player's pick-up changes, one row per item.
struct PlayerRow {
    int id;
    const char* shown;  // the part that appears; null: none
    // How far each wallet counter moves in this row, not the value it reaches.
    int veils, dresses, bouquets, heels;
    float speed;  // her speed right after, 8 when nothing boosts her
    bool tick;    // the fever meter has its item ticked
};

TEST_F(OutfitTest, EachItemDressesTheBrideCountsBoostsAndTicksTheMeter) {
    // Veil and dress give the same boost, heels a larger one and the bouquet none. The rows for
    // the puddle and for id 9 expect no part, no count and no tick.
    const std::vector<PlayerRow> rows = {
        {kVeil, "Veil", 1, 0, 0, 0, 11.25f, true},   {kWeddingDress, "WeddingDress", 0, 1, 0, 0, 11.25f, true},
        {kBouquet, "Bouquet", 0, 0, 1, 0, 8, true},  {kHeels, "Heels", 0, 0, 0, 1, 13.75f, true},
        {kMudPuddle, nullptr, 0, 0, 0, 0, 8, false}, {9, nullptr, 0, 0, 0, 0, 8, false},
    };
    for (const PlayerRow& row : rows) {
        SCOPED_TRACE(row.id);
        OutfitTest& t = *this;
        // Each row on a bride of her own, one wallet for all.
        const struct {
            // The wallet outlives the rows, so its counters are compared as differences. After the
            // veil row veilCount is already 1, and the dress row must see it grow by 0.
            int veilCount, weddingDressCount, bouqetCount, heelsCount;
        } before{wallet->veilCount, wallet->weddingDressCount, wallet->bouqetCount, wallet->heelsCount};
        ControllerPlayer* p = t.DressedPlayer();
        // Set before the pick-up, because putting on the dress copies this value to
        // currentGravity, which the dress row checks below.
        p->weddingDressGravity = 3.5f;
        t.clothes->SetClothes(row.id);
        int partsShown = 0;
        // These four parts start hidden. The name check alone would pass if nothing had appeared,
        // and the count alone would pass for the wrong part; together they demand exactly the part
        // the row names.
        for (GameObject* part : {t.clothes->veilGO, t.clothes->weddingDress, t.clothes->bouqet, t.clothes->shoes}) {
            if (!part->activeSelf()) continue;
            ++partsShown;
            EXPECT_EQ(part->name, row.shown ? row.shown : "none");
        }
        EXPECT_EQ(partsShown, row.shown ? 1 : 0);
        EXPECT_EQ(t.wallet->veilCount - before.veilCount, row.veils);
        EXPECT_EQ(t.wallet->weddingDressCount - before.weddingDressCount, row.dresses);
        EXPECT_EQ(t.wallet->bouqetCount - before.bouqetCount, row.bouquets);
        EXPECT_EQ(t.wallet->heelsCount - before.heelsCount, row.heels);
        EXPECT_FLOAT_EQ(p->currentSpeed, row.speed);
        // Adding the four meter counts also catches an item that ticks a second place: the sum
        // would be 2 instead of 1.
        EXPECT_EQ(t.fever->dress + t.fever->shoes + t.fever->bouquet + t.fever->veil, row.tick ? 1 : 0);
        const bool dressed = row.id == kWeddingDress;
        // The wedding dress replaces the plain dress and the underwear and switches the body to
        // the clipped material. The comparisons run for the other rows too, where these must stay
        // as they were.
        EXPECT_EQ(t.Shown(t.clothes->dress), !dressed);
        EXPECT_EQ(t.Shown(t.clothes->underWear), !dressed);
        EXPECT_EQ(t.clothes->bodyClipped->sharedMaterial() == t.clipped, dressed);
        // The veil has no part in the wear effect; it shows the player's own veilParticle, checked
        // below.
        EXPECT_EQ(t.Shown(t.clothes->wearParticle), dressed || row.id == kBouquet || row.id == kHeels);
        if (dressed) {
            EXPECT_FLOAT_EQ(p->currentGravity, 3.5f);
            EXPECT_TRUE(p->isWeddingCollected);
        }
        EXPECT_EQ(p->isVeilCollected, row.id == kVeil);
        EXPECT_EQ(t.Shown(p->veilParticle), row.id == kVeil);
        EXPECT_EQ(t.Shown(p->weddingParticle), dressed);
    }
}

TEST_F(OutfitTest, ARivalOnlyPutsOnDressBouquetAndHeels) {
    Controller* rival = MakeBody("Rival", {3, 0, 0}, 1);
    ClothesOrganizer* c = DressedRival(rival);
    Frames(1);  // her look
    // A rival ignores both ids: no part, no effect, and no jogging after the mud, which does make
    // the player jog.
    for (int id : {kVeil, kMudPuddle}) {
        c->SetClothes(id);
        EXPECT_FALSE(Shown(c->veilGO));
        EXPECT_FALSE(Shown(c->wearParticle)) << id;
        EXPECT_FALSE(rival->GetComponent<Animator>()->GetBool("isJogging"));
    }
    // A rival's dress comes from dressObjects at the index she drew, so the frame above has to run
    // first. The weddingDress part that Dress also gives her stays hidden.
    c->SetClothes(kWeddingDress);
    EXPECT_TRUE(Shown(c->dressObjects[c->dressRand])) << "she is seen in the dress she drew";
    EXPECT_FALSE(Shown(c->dress));
    EXPECT_FALSE(Shown(c->underWear));
    EXPECT_EQ(c->bodyClipped->sharedMaterial(), c->clippedMat);
    EXPECT_FALSE(Shown(c->weddingDress));
    c->SetClothes(kBouquet);
    c->SetClothes(kHeels);
    EXPECT_TRUE(Shown(c->bouqet));
    EXPECT_TRUE(Shown(c->shoes));
    // Counts do not go below zero here, so a sum of 0 means that none of the three moved.
    EXPECT_EQ(wallet->bouqetCount + wallet->heelsCount + wallet->weddingDressCount, 0) << "rivals count nothing";
    // Dress and heels raise the player's speed to 11.25 and 13.75, while a rival keeps her 8.
    EXPECT_FLOAT_EQ(rival->currentSpeed, 8);
}

TEST_F(OutfitTest, RivalsDrawTheirLookFromTheSeededRedraw) {
    // The draws happen in the frame below, so the seed has to be set before it. Both rivals draw
    // from one sequence, which makes their order part of the result.
    Random::InitState(7);
    Controller* a = MakeBody("RivalA", {3, 0, 0}, 1);
    Controller* b = MakeBody("RivalB", {6, 0, 0}, 1);
    ClothesOrganizer* ca = DressedRival(a);
    ClothesOrganizer* cb = DressedRival(b);
    Frames(1);
    for (ClothesOrganizer* c : {ca, cb}) {
        int hairs = 0;
        // Shown adds 1 for a visible style, so the sum tells one style from none or several.
        for (GameObject* h : c->hairObjects) hairs += Shown(h);
        EXPECT_EQ(hairs, 1);
        EXPECT_TRUE(Shown(c->hairObjects[c->hairRand]));
        EXPECT_EQ(c->bodyClipped->sharedMaterials()[0], c->skinMats[c->skinRand]);
        EXPECT_EQ(c->bodyClipped->sharedMaterials()[1], c->skinMats[c->skinRand]) << "both skin slots take the tone";
        // The drawn colour goes into dressMat's emission, and the drawn dress and the underwear
        // both wear that one material, so they match.
        EXPECT_EQ(c->dressMat->GetColor("_EmissionColor"), c->dressColors[c->randColor]);
        EXPECT_EQ(c->dressObjects[c->dressRand]->GetComponent<SkinnedMeshRenderer>()->sharedMaterial(), c->dressMat);
        EXPECT_EQ(c->underWear->GetComponent<SkinnedMeshRenderer>()->sharedMaterial(), c->dressMat);
        EXPECT_FALSE(Shown(c->dressObjects[c->dressRand])) << "the dress waits for a pick-up";
    }
    // The same seed gives the same two looks again.
    std::vector<int> first = {ca->dressRand, ca->hairRand, ca->skinRand, ca->randColor,
                              cb->dressRand, cb->hairRand, cb->skinRand, cb->randColor};
    // The first pair has moved the generator on. Seeding it again and making the new pair in the
    // same order repeats the eight draws, although names and positions differ.
    Random::InitState(7);
    ClothesOrganizer* ra = DressedRival(MakeBody("RivalC", {9, 0, 0}, 1));
    ClothesOrganizer* rb = DressedRival(MakeBody("RivalD", {12, 0, 0}, 1));
    Frames(1);
    EXPECT_EQ(first, (std::vector<int>{ra->dressRand, ra->hairRand, ra->skinRand, ra->randColor, rb->dressRand,
                                       rb->hairRand, rb->skinRand, rb->randColor}));
}

TEST_F(OutfitTest, ATearTakesTheDressOffTheMeterAndEndsAfterASecondAndAHalf) {
    ControllerPlayer* p = DressedPlayer();
    clothes->SetClothes(kWeddingDress);
    // Turned on by hand as well, so that the check after the tear starts from a dress that is
    // certainly shown.
    clothes->weddingDress->SetActive(true);
    ASSERT_EQ(fever->dress, 1);
    // The tear swaps the wedding dress for the torn one over the underwear, colours the torn
    // material, starts the jog and unticks the dress, all before a frame has passed.
    clothes->TearDress();
    EXPECT_TRUE(Shown(clothes->underWear));
    EXPECT_FALSE(Shown(clothes->weddingDress));
    EXPECT_TRUE(Shown(clothes->dressTeared));
    EXPECT_EQ(clothes->dressTearedMat->GetColor("_EmissionColor"), clothes->dressTearedColor);
    EXPECT_TRUE(p->animator->GetBool("isJogging"));
    EXPECT_EQ(fever->dress, 0);
    EXPECT_FALSE(Shown(fever->itemChecks[1]));
    // The torn dress is still on at 1.4 s and gone at 1.6 s, which puts the end of the tear
    // between the two without depending on a single frame.
    Seconds(1.4);
    EXPECT_TRUE(Shown(clothes->dressTeared));
    Seconds(0.2);
    EXPECT_FALSE(Shown(clothes->dressTeared));
    EXPECT_FALSE(p->animator->GetBool("isJogging"));
    EXPECT_FALSE(Shown(clothes->weddingDress)) << "the dress does not come back";
    // The meter's dress count goes from 1 to 0 at the tear and back to 1 here, so a tear does not
    // block later dresses.
    clothes->SetClothes(kWeddingDress);
    EXPECT_EQ(fever->dress, 1) << "a new dress ticks the meter again";
}

// The cases in which a tear changes nothing.
TEST_F(OutfitTest, NoTearInFeverWithoutADressOrWithoutTheMeter) {
    struct Case {
        const char* name;
        int levelIndex;
        bool dress, inFever;
    };
    // Each case breaks one condition of a tear and keeps the others, so a missing check shows up
    // under its own name. The last one has a dress and no fever, and only the level stands in the
    // way.
    for (const Case& c : {Case{"no dress", 5, false, false}, Case{"in fever", 5, true, true},
                          Case{"no meter on level 3", 3, true, false}}) {
        SCOPED_TRACE(c.name);
        OutfitTest& t = *this;
        ControllerPlayer* p = t.DressedPlayer(c.levelIndex);
        if (c.dress) {
            t.clothes->SetClothes(kWeddingDress);
            t.clothes->weddingDress->SetActive(true);
        }
        // Set directly, without filling the meter, and after the dress is on, so the pick-up
        // itself happens outside fever.
        if (c.inFever) p->isFever = true;
        // Read after the pick-up, so the test needs no assumption about whether the meter ticked
        // on this level; the tear just must not change it.
        const int before = t.fever->dress;
        t.clothes->TearDress();
        EXPECT_FALSE(t.Shown(t.clothes->dressTeared));
        // With a dress it must still be shown, and without one the call must not make it appear.
        EXPECT_EQ(t.Shown(t.clothes->weddingDress), c.dress);
        EXPECT_EQ(t.fever->dress, before);
    }
}

TEST_F(OutfitTest, TwoPuddlesASecondApartShowTheSecondSplashOnlyUntilTheFirstEnds) {
    ControllerPlayer* p = DressedPlayer();
    // The body has an animator of its own: the splash flag is set there, while the jog flag is on
    // the bride's main animator.
    Animator* body = clothes->bodyClipped->gameObject()->GetComponent<Animator>();
    clothes->SetClothes(kMudPuddle);
    EXPECT_EQ(ui->haptic->playCount(), 1);
    EXPECT_TRUE(Shown(clothes->shitTrail));
    // During the splash the trail hangs on the player and moves with her; the end of the splash
    // cuts it loose.
    EXPECT_EQ(clothes->shitTrail->transform()->parent(), p->transform());
    EXPECT_TRUE(body->GetBool("Shit"));
    EXPECT_TRUE(p->animator->GetBool("isJogging"));
    // Counted from the first splash, the second comes at 1.0 s, the flag still holds at 2.2 s and
    // is gone at 2.3 s. The second splash therefore lasts at most 1.3 s instead of its full time.
    Seconds(1);
    clothes->SetClothes(kMudPuddle);
    Seconds(1.2);
    EXPECT_TRUE(body->GetBool("Shit")) << "1.2 s after the second splash";
    Seconds(0.1);
    EXPECT_FALSE(body->GetBool("Shit")) << "the first splash's end clears the second";
    EXPECT_FALSE(p->animator->GetBool("isJogging"));
    EXPECT_EQ(clothes->shitTrail->transform()->parent(), nullptr) << "the trail stays on the track";
    // This reaches 3.8 s, past the 3.3 s at which the second splash would have run its full time,
    // so its own end must not set the flag again.
    Seconds(1.5);
    EXPECT_FALSE(body->GetBool("Shit"));
}

}  // namespace
}  // namespace game::testing
