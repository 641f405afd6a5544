// Items on the track: who takes them and what is left, the generators'
// placement in both obstacle variants, flower beds, the wing pick-up and
// the bone transfer of clothing meshes.
#include <cmath>

#include "game/common/ui_controller.h"
#include "game/pickups/dress_item.h"
#include "game/pickups/flower_bed.h"
#include "game/pickups/pick_up_generator.h"
#include "game/pickups/pick_up_ui_item.h"
#include "game/pickups/pick_ups_bar.h"
#include "game/pickups/wing_pick_up.h"
#include "platform/core/random.h"
#include "tests/game/pickups/outfit_fixture.h"
#include "tests/platform/core/log_has.h"

namespace game::testing {
namespace {

struct PickUpTest : OutfitTest {
    // Builds one item with a trigger box, an animator and a hidden smoke puff as its child. The
    // tests hand colliders to the trigger handler themselves, so the position only keeps the items
    // apart.
    PickableObject* Item(int id, Vector3 at) {
        world.BeginBuild();
        GameObject* o = world.CreateObject("Item" + std::to_string(id));
        o->transform()->localPosition = at;
        o->AddComponent<BoxCollider>(Vector3{1, 1, 1})->isTrigger = true;
        o->AddComponent<Animator>(AnimatorControllers::Pickup());
        auto* item = o->AddComponent<PickableObject>();
        item->id = id;
        // Both flags get the result of the comparison: true for the puddle, false for other ids.
        item->isPuddle = item->isObstacle = id == kMudPuddle;
        item->smokeParticle = Part("Smoke", o, false);
        world.EndBuild();
        return item;
    }
    // The runner's body entering the item's trigger.
    static void Touch(PickableObject* item, Controller* runner) {
        // Calls the handler directly, so no runner has to travel to the item and the test decides
        // the order of the touches.
        item->OnTriggerEnter(runner->GetComponent<Collider>());
    }
};

TEST_F(PickUpTest, ARivalLeavesMudAndUsesUpAVeilWithoutWearingIt) {
    ControllerPlayer* p = DressedPlayer();
    Controller* rival = MakeBody("Rival", {3, 0, 0}, 1);
    ClothesOrganizer* rc = DressedRival(rival);
    Frames(1);
    PickableObject* mud = Item(kMudPuddle, {0, 0, 5});
    PickableObject* veil = Item(kVeil, {0, 0, 9});
    Touch(mud, rival);
    // The flag turns true once an item has been used, so false after the rival's touch means the
    // puddle still works for the next runner.
    EXPECT_FALSE(mud->active);
    Touch(mud, p);
    EXPECT_TRUE(mud->active) << "the player who comes after is splashed";
    EXPECT_TRUE(Shown(clothes->shitTrail));
    // Unlike the mud, the veil is used up by the rival although she never shows it, and the
    // player's later touch finds it spent.
    Touch(veil, rival);
    EXPECT_TRUE(veil->active);
    EXPECT_TRUE(Shown(veil->smokeParticle));
    EXPECT_EQ(veil->smokeParticle->transform()->parent(), nullptr) << "the puff stays where it was";
    EXPECT_FALSE(Shown(rc->veilGO));
    Touch(veil, p);
    EXPECT_FALSE(Shown(clothes->veilGO)) << "a taken item gives nothing to the next runner";
    EXPECT_EQ(wallet->veilCount, 0);
    // The used item's object is switched off with a delay, within 1.05 s of the touch, and the
    // loose smoke puff is not tied to it.
    Seconds(1.05);
    EXPECT_FALSE(veil->gameObject()->activeSelf());
    EXPECT_TRUE(mud->gameObject()->activeSelf()) << "a puddle stays on the track";
}

TEST_F(PickUpTest, ThePlayersItemsMarkTheBarAndSetHerFlags) {
    ControllerPlayer* p = DressedPlayer();
    world.BeginBuild();
    auto* bar = world.CreateObject("PickUpsBar")->AddComponent<PickUpsBar>();
    for (int k = 0; k < 4; ++k) {
        auto* slot = world.CreateObject("Slot" + std::to_string(k))->AddComponent<PickUpUIItem>();
        // A slot needs one picture per wedding item, because it shows a kind by its place in this
        // list.
        for (int i = 0; i < 4; ++i) slot->pickUpImages.push_back(Hidden("Image"));
        slot->successImage = Hidden("Done");
        bar->pickUpUIItems.push_back(slot);
    }
    // The test never calls the bar's refresh itself; the pick-up has to find the bar through the
    // UI controller.
    ui->pickUpsBar = bar;
    world.EndBuild();
    // Two templates fill slots 0 and 1 in this order, so bouquet and heels mark those two, and
    // slot 2 shows that nothing else is marked.
    bar->SetPickUpBar({{kBouquet}, {kHeels}});
    PickableObject* bouquet = Item(kBouquet, {0, 0, 5});
    PickableObject* heels = Item(kHeels, {0, 0, 9});
    Touch(bouquet, p);
    Touch(heels, p);
    EXPECT_TRUE(p->isBouqetCollected);
    EXPECT_TRUE(p->isShoeCollected);
    EXPECT_TRUE(Shown(p->shoeParticle));
    EXPECT_TRUE(bar->pickUpUIItems[0]->isSuccess);
    EXPECT_TRUE(bar->pickUpUIItems[1]->isSuccess);
    EXPECT_FALSE(bar->pickUpUIItems[2]->isSuccess);
}

struct PickUpGeneratorTest : PickUpTest {
    // Lays waypoints 10 apart along z, so waypoint k stands at z = 10k and a test can tell from an
    // item's z which waypoint it belongs to.
    PickUpGenerator* Line(int waypoints, bool obstacle) {
        world.BeginBuild();
        GameObject* root = world.CreateObject("Generator");
        auto* g = root->AddComponent<PickUpGenerator>();
        g->isObstacle = obstacle;
        for (int k = 0; k < waypoints; ++k) {
            GameObject* w = world.CreateObject("W" + std::to_string(k));
            w->transform()->localPosition = {0, 0, 10.0f * k};
            // The turn of 30 degrees tells an item that takes over its waypoint's rotation from
            // one that is placed straight.
            w->transform()->localRotation = Quaternion::Euler(0, 30, 0);
            g->waypoints.push_back(w->transform());
        }
        auto make = [this](const std::string& name) {
            // The inner lambda outlives this call inside the prefab, so it captures the name by
            // value; a reference would dangle once `make` returns.
            return engine::Prefab(name, [this, name](Transform* parent) { return world.CreateObject(name, parent); });
        };
        // The two sets carry different names, so a test can read from a placed object which set it
        // was drawn from.
        g->pickableObjects = {{{kVeil}, make("Item")}};
        g->newObstacles = {make("NewObstacle")};
        g->SetEnabled(false);  // placed by hand below
        world.EndBuild();
        return g;
    }
};

TEST_F(PickUpGeneratorTest, EveryRangethWaypointButTheLastGetsOneLiftedItem) {
    Variant(0);
    PickUpGenerator* g = Line(10, false);
    std::vector<GameObject*> made = g->Generate();
    // Ten waypoints with every second one used give indices 0, 2, 4, 6 and 8, so five items. The
    // assertion stops the test here if the number is off.
    ASSERT_EQ(made.size(), 5u);
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        Vector3 at = made[i]->transform()->position();
        EXPECT_EQ(made[i]->name, "Item");
        EXPECT_FLOAT_EQ(at.x, 0);
        EXPECT_FLOAT_EQ(at.y, 1.75f);
        // An item may lie up to 3.5 before or after its waypoint: item 3 belongs to waypoint 6 and
        // must have z between 56.5 and 63.5.
        EXPECT_LE(std::fabs(at.z - 20.0f * i), 3.5f) << "waypoints 0, 2, 4, 6, 8";
        EXPECT_NEAR(made[i]->transform()->rotation().eulerAngles().y, 30, 0.01f);
    }
}

TEST_F(PickUpGeneratorTest, ObstacleLinesDrawTheirSetByTheVariant) {
    struct Case {
        int obstacle;
        const char* name;
        // The spread is the largest distance along z from the waypoint, the turn the expected
        // rotation about y in degrees.
        float spread, turn;
    };
    // Variant 0 takes the new obstacles and ignores the waypoint's turn; variant 1 takes the
    // ordinary set, spreads it a little wider and keeps the turn.
    for (const Case& c : {Case{0, "NewObstacle", 3, 0}, Case{1, "Item", 3.5f, 30}}) {
        SCOPED_TRACE(c.obstacle);
        Variant(0, c.obstacle);
        float widest = 0;
        // The offsets are random, so many lines are generated and only the widest offset is
        // judged.
        for (int round = 0; round < 20; ++round) {
            for (GameObject* o : Line(3, true)->Generate()) {
                EXPECT_EQ(o->name, c.name);
                Vector3 at = o->transform()->position();
                EXPECT_FLOAT_EQ(at.y, 0) << "obstacles stand on the deck";
                // Rounding to the nearest 10 finds the item's own waypoint, because the spread
                // stays below 5. An item at z = 12.6 belongs to 10 and has an offset of 2.6.
                widest = std::max(widest, std::fabs(at.z - std::round(at.z / 10) * 10));
                EXPECT_NEAR(o->transform()->rotation().eulerAngles().y, c.turn, 0.01f);
            }
        }
        EXPECT_LE(widest, c.spread);
        // The lower bound shows that the offsets really use their range: the widest has to pass
        // 1.8 for a spread of 3 and 2.1 for 3.5.
        EXPECT_GT(widest, c.spread * 0.6f);
    }
}

TEST_F(PickUpGeneratorTest, ARangeOfZeroPlacesNothingAndSaysSo) {
    PickUpGenerator* g = Line(10, false);
    // A step of 0 would never move on to the next waypoint. Generate has to return an empty list
    // and log the reason.
    g->range = 0;
    EXPECT_TRUE(g->Generate().empty());
    EXPECT_TRUE(engine::testing::LogHas("range must be above 0"));
}

TEST_F(PickUpTest, AFlowerBedBouncesOnlyThePlayerAndHarderFromBelow) {
    ControllerPlayer* p = DressedPlayer();
    world.BeginBuild();
    GameObject* bed = world.CreateObject("FlowerBed");
    auto* f = bed->AddComponent<FlowerBedController>();
    f->flowerParticle =
        engine::Prefab("Flowers", [this](Transform* parent) { return world.CreateObject("Flowers", parent); });
    world.EndBuild();
    // The target lies 2 above the body, and the bounce expects 0.3 of that plus a fixed 4, which
    // makes 4.6.
    p->targetPosition = {0, 2, 0};
    p->transform()->SetPosition({0, 0, 0});
    f->OnTriggerEnter(p->GetComponent<Collider>());
    EXPECT_FLOAT_EQ(p->vSpeed, 2 * 0.3f + 4);
    EXPECT_NE(world.Find("Flowers"), nullptr);
    Controller* rival = MakeBody("Rival", {0, 0, 0}, 1);
    // Cleared first, so a bounce given to the rival could not hide behind a speed she already had.
    rival->vSpeed = 0;
    f->OnTriggerEnter(rival->GetComponent<Collider>());
    EXPECT_FLOAT_EQ(rival->vSpeed, 0);
}

TEST_F(PickUpTest, FlowerBedsShowPastTheFirstSceneInTheDefaultVariantOnly) {
    struct Case {
        int scene, flower;
        bool shown;
    };
    // The first two cases differ only in crossing the first scene; the third is well past it, so
    // only its variant can keep the bed hidden.
    for (const Case& c : {Case{1, 0, false}, Case{2, 0, true}, Case{5, 1, false}}) {
        SCOPED_TRACE(c.scene);
        Variant(0, 0, c.flower);
        LevelController::currentLevel = c.scene;
        world.BeginBuild();
        // The bed starts hidden, so it can only be seen if the component turns it on. Each case
        // gets a bed and holder of its own, made after the variant and the scene are set.
        GameObject* bed = Hidden("Bed");
        world.CreateObject("Holder")->AddComponent<FlowerBedAbTest>()->flowerBed = bed;
        world.EndBuild();
        Frames(1);
        EXPECT_EQ(bed->activeSelf(), c.shown);
    }
}

TEST_F(PickUpTest, AWingPickUpSetsSeventeenUntilTheNextHoldEnds) {
    ControllerPlayer* p = DressedPlayer();
    world.BeginBuild();
    auto* wing = world.CreateObject("Wing")->AddComponent<WingPickUp>();
    wing->wings = Hidden("Wings");
    world.EndBuild();
    wing->OnTriggerEnter(p->GetComponent<Collider>());
    EXPECT_FLOAT_EQ(p->currentSpeed, 17);
    EXPECT_TRUE(Shown(wing->wings));
    Seconds(3);
    EXPECT_FLOAT_EQ(p->currentSpeed, 17) << "no hold of its own";
    // The wing starts no timer, so its speed lasts until something else does. The slow-down starts
    // a hold, and when that ends the speed returns to the normal 8 and not to 17.
    p->SetSlowObstacle();
    Seconds(3);
    EXPECT_FLOAT_EQ(p->currentSpeed, 8);
}

// A skeleton "Root" > "Hips" > ("Spine" > "Head", "Leg"), with a second "Head" under "Leg".
struct BoneTest : RunnerTest {
    Transform* Node(const std::string& name, Transform* parent) {
        return world.CreateObject(name, parent)->transform();
    }
};

TEST_F(BoneTest, BonesAreFoundByNameTheLastNamesakeWinsAndMissingOnesStayEmpty) {
    world.BeginBuild();
    Transform* root = Node("Root", nullptr);
    Transform* hips = Node("Hips", root);
    Transform* spine = Node("Spine", hips);
    Node("Head", spine);
    // Made after Spine, so the Head below it comes later in hierarchy order than the one below
    // Spine.
    Transform* leg = Node("Leg", hips);
    Transform* lastHead = Node("Head", leg);
    // The clothing mesh as authored, with its own bones of the same names.
    Transform* authored = Node("AuthoredRoot", nullptr);
    auto* source = world.CreateObject("Source")->AddComponent<SkinnedMeshRenderer>();
    // These are separate objects under another root, so a match can only come from the name. Their
    // order sets the order of the result: index 2 is Wing, which the target skeleton does not
    // have.
    for (const char* name : {"Spine", "Head", "Wing", "Root"}) source->bones.push_back(Node(name, authored));
    GameObject* cloth = world.CreateObject("Cloth");
    cloth->AddComponent<SkinnedMeshRenderer>();
    auto* transfer = cloth->AddComponent<BoneTransfer>();
    transfer->sourceMesh = source;
    transfer->rootbone = root;
    world.EndBuild();
    // The transfer happens in this frame, after the build has set its source and root.
    Frames(1);
    const auto& bones = cloth->GetComponent<SkinnedMeshRenderer>()->bones;
    // Stops the test before the indexed checks below if the list is shorter. A bone that is not
    // found keeps its place as null, so later indices do not shift.
    ASSERT_EQ(bones.size(), 4u);
    EXPECT_EQ(bones[0], spine);
    EXPECT_EQ(bones[1], lastHead) << "the later namesake in hierarchy order";
    EXPECT_EQ(bones[2], nullptr) << "no bone of that name under the root";
    EXPECT_EQ(bones[3], root);
    // The skeleton has six nodes, Root, Hips, Spine, Leg and two Heads, and the root's second
    // entry makes seven.
    EXPECT_EQ(transfer->bones.size(), 7u) << "the root is listed twice";
}

}  // namespace
}  // namespace game::testing
