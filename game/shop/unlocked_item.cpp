#include "game/shop/unlocked_item.h"

namespace game {

UnlockedItem UnlockedItem::StoredCopy() const {
    UnlockedItem copy;
    copy.TakeStored(*this);
    return copy;
}

void UnlockedItem::TakeStored(const UnlockedItem& stored) {
    itemName = stored.itemName;
    startLevel = stored.startLevel;
    endLevel = stored.endLevel;
    percentage = stored.percentage;
    currentIterationCount = stored.currentIterationCount;
    iterationCount = stored.iterationCount;
    unlocked = stored.unlocked;
}

}  // namespace game
