/*
 * Fills the slots with item kinds and later marks them by matching ids; SetPickUpBar has to come
 * first, since it gives the slots the ids RefreshBar looks for.
 */
#include "game/pickups/pick_ups_bar.h"

#include "game/common/show.h"
#include "game/pickups/pick_up_ui_item.h"
#include "game/pickups/pickable_object.h"

namespace game {

void PickUpsBar::SetPickUpBar(const std::vector<PickableKind>& _pickableObjects) {
    // Filtering first leaves no gaps in the row: veil, obstacle, heels fill slots 0 and 1.
    std::vector<PickableKind> kept;
    for (const PickableKind& p : _pickableObjects)
        if (!p.isCopterEffect && !p.isObstacle) kept.push_back(p);
    // More templates than slots: the extra ones get none.
    for (size_t i = 0; i < kept.size() && i < pickUpUIItems.size(); ++i) {
        if (!pickUpUIItems[i]) continue;
        SetShown(pickUpUIItems[i]->gameObject(), true);
        pickUpUIItems[i]->SetImage(kept[i].id);
    }
    SetShown(gameObject(), false);
}

void PickUpsBar::RefreshBar(const PickableObject* pickableObject) {
    if (!pickableObject) return;
    for (PickUpUIItem* slot : pickUpUIItems) {
        if (!slot || slot->id != pickableObject->id) continue;
        // The search stops at the first match even when it is already marked, so a second heels
        // item neither marks a further heels slot nor moves crr.
        if (slot->isSuccess) return;
        crr = slot;
        slot->ShowImage(slot->id);
        SetShown(slot->successImage, true);
        slot->isSuccess = true;
        return;
    }
}

}  // namespace game
