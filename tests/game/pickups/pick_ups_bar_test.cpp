// The pick-ups bar: one slot per wedding-item template, and the slot of a
// collected kind marked once.
#include "game/pickups/pick_ups_bar.h"

#include "game/pickups/pick_up_ui_item.h"
#include "game/pickups/pickable_object.h"
#include "tests/game/game_fixture.h"

using namespace game;
using namespace game::testing;
using engine::GameObject;

namespace {

// The bar starts with four hidden slots, and SetPickUpBar has to turn on the ones it fills. A test
// can therefore read a used slot from its active flag.
struct BarTest : GameTest {
    PickUpsBar* bar = nullptr;

    BarTest() {
        GameObject* o = world.CreateObject("PickUpsBar");
        bar = o->AddComponent<PickUpsBar>();
        for (int k = 0; k < 4; ++k) {
            GameObject* s = world.CreateObject("Slot" + std::to_string(k), o->transform());
            auto* slot = s->AddComponent<PickUpUIItem>();
            // The picture at index i belongs to item id i + 1. They are not hidden here, so
            // SetImage has to turn the others off as well as its own on.
            for (int id = 1; id <= 4; ++id) slot->pickUpImages.push_back(world.CreateObject("Image", s->transform()));
            slot->successImage = world.CreateObject("Done", s->transform());
            slot->successImage->SetActive(false);
            s->SetActive(false);
            bar->pickUpUIItems.push_back(slot);
        }
    }
    static PickableKind Item(int id, bool obstacle = false, bool copter = false) {
        return {id, obstacle, copter, false};
    }
    // A collected item as the track holds it.
    PickableObject* Taken(int id) {
        // Only the id is set, because a slot is matched to a collected item by its kind.
        auto* p = world.CreateObject("Item")->AddComponent<PickableObject>();
        p->id = id;
        return p;
    }
    // The one image shown in a slot, as an item id, or 0.
    static int ShownImage(const PickUpUIItem* slot) {
        // Gives -1 as soon as a second picture is visible, and a third keeps it there because -1
        // counts as set. Comparing with an id thus also checks that no other picture is shown.
        int shown = 0;
        for (size_t i = 0; i < slot->pickUpImages.size(); ++i)
            if (slot->pickUpImages[i]->activeSelf()) shown = shown ? -1 : static_cast<int>(i) + 1;
        return shown;
    }
};

TEST_F(BarTest, OneSlotPerWeddingItemInTheTemplatesOrderAndTheBarHides) {
    // The obstacle 5 and the copter item 2 take no slot and leave no gap, so 3, 1 and 4 land in
    // slots 0, 1 and 2 and the fourth slot stays hidden.
    bar->SetPickUpBar({Item(3), Item(5, true), Item(1), Item(2, false, true), Item(4)});
    const auto& slots = bar->pickUpUIItems;
    EXPECT_TRUE(slots[0]->gameObject()->activeSelf());
    EXPECT_TRUE(slots[1]->gameObject()->activeSelf());
    EXPECT_TRUE(slots[2]->gameObject()->activeSelf());
    EXPECT_FALSE(slots[3]->gameObject()->activeSelf());
    EXPECT_EQ(slots[0]->id, 3);
    EXPECT_EQ(slots[1]->id, 1);
    EXPECT_EQ(slots[2]->id, 4);
    EXPECT_EQ(ShownImage(slots[0]), 3);
    EXPECT_EQ(ShownImage(slots[2]), 4);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(BarTest, MoreTemplatesThanSlotsFillEverySlotAndNoMore) {
    // Six templates meet four slots. The last two are dropped and do not wrap round: slot 3 keeps
    // id 4.
    bar->SetPickUpBar({Item(1), Item(2), Item(3), Item(4), Item(1), Item(2)});
    for (PickUpUIItem* slot : bar->pickUpUIItems) EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_EQ(bar->pickUpUIItems[3]->id, 4);
}

TEST_F(BarTest, RefreshMarksOnlyTheFirstSlotOfThatKindAndOnlyOnce) {
    bar->SetPickUpBar({Item(2), Item(2), Item(4)});
    PickableObject* dress = Taken(2);
    bar->RefreshBar(dress);
    const auto& slots = bar->pickUpUIItems;
    EXPECT_TRUE(slots[0]->isSuccess);
    EXPECT_TRUE(slots[0]->successImage->activeSelf());
    EXPECT_FALSE(slots[1]->isSuccess) << "two templates of a kind: only the first is marked";
    // The bar remembers the slot it marked last in crr.
    EXPECT_EQ(bar->crr, slots[0]);
    // Cleared by hand so that the second refresh would show up if it marked a slot again. Neither
    // the marked slot nor its twin in slot 1 may react.
    bar->crr = nullptr;
    bar->RefreshBar(dress);
    EXPECT_EQ(bar->crr, nullptr) << "an already marked slot is left alone";
    EXPECT_FALSE(slots[1]->isSuccess);
    bar->RefreshBar(Taken(3));  // no slot of that kind
    EXPECT_FALSE(slots[2]->isSuccess);
}

TEST_F(BarTest, SetImageShowsOneKindOnly) {
    PickUpUIItem* slot = bar->pickUpUIItems[0];
    // The second call has to hide the picture of the first, or ShownImage would give -1.
    slot->SetImage(1);
    slot->SetImage(4);
    EXPECT_EQ(ShownImage(slot), 4);
    EXPECT_EQ(slot->id, 4);
    // There are only four pictures, so 7 matches none: the old one goes off, nothing replaces it,
    // and the id is stored all the same.
    slot->SetImage(7);  // no picture for that kind
    EXPECT_EQ(ShownImage(slot), 0);
    EXPECT_EQ(slot->id, 7);
}

}  // namespace
