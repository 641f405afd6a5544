/*
 * Scales the diamonds' box colliders in place, with no record of their original size.
 */
#include "game/pickups/diamond_collector.h"

#include "game/pickups/diamond.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"

namespace game {

void DiamondCollector::GetAllDiamond(bool expand) {
    EditDiamondColliders(expand, engine::FindObjectsOfType<Diamond>());
}

void DiamondCollector::EditDiamondColliders(bool expand, const std::vector<Diamond*>& diamondsRef) {
    // The factors multiply to exactly 1: a size of 1.5 widens to 6 and narrows back to 1.5.
    float factor = expand ? kWiden : kNarrow;
    for (Diamond* d : diamondsRef) {
        if (!d || d->destroyed()) continue;
        auto* box = d->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        box->size.x *= factor;
        box->size.z *= factor;
    }
}

}  // namespace game
