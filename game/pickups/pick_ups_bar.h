// The row of wedding-item slots: one slot for each item template the level's
// item generator offers, filled when the level starts; a slot is marked when
// the player collects its kind. The bar stays hidden during the race; the
// result screen copies what it needs from it.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"

namespace game {

class PickableObject;
class PickUpUIItem;
struct PickableKind;

class PickUpsBar : public engine::Behaviour {
public:
    std::vector<PickUpUIItem*> pickUpUIItems;
    PickUpUIItem* crr = nullptr;  // the slot marked last

    void SetPickUpBar(const std::vector<PickableKind>& _pickableObjects);
    // Marks the first slot of that item's kind, once.
    void RefreshBar(const PickableObject* pickableObject);
};

}  // namespace game
