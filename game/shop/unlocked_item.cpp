/*
 * Counts an unlock entry's steps and copies only its stored fields, so the picture and its name
 * stay out of the save and are left alone by a load.
 */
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

void UnlockedItem::Set(const std::function<void()>& save) {
    float c = currentIterationCount + 1;
    // With 3 steps needed, successive calls give 33.3, 66.7 and 100; a needed count of 0 gives 100
    // without dividing.
    percentage = iterationCount > 0 ? c / iterationCount * 100 : 100;
    currentIterationCount = c;
    if (c >= iterationCount) {
        unlocked = true;
        percentage = 100;
    }
    if (save) save();
}

}  // namespace game
