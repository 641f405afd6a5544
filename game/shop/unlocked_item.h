// One gradual-unlock entry: a window of level numbers and the progress made
// in it. A content record like ShopItem: the unlock file is loaded into it
// and progress is written into it directly. The picture is never stored.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

struct UnlockedItem {
    std::string itemName;  // the unlock file's merge key
    int32_t startLevel = 0;
    int32_t endLevel = 0;  // inclusive
    float percentage = 0;  // 0 to 100
    float currentIterationCount = 0;
    float iterationCount = 0;  // endLevel − startLevel + 1
    std::shared_ptr<const engine::Sprite> itemSprite;
    bool unlocked = false;
    std::string pictureName;  // content only: which of the game's pictures is `itemSprite`

    template <class V>
    void Visit(V& v) {
        v("itemName", itemName);
        v("startLevel", startLevel);
        v("endLevel", endLevel);
        v("percentage", percentage);
        v("currentIterationCount", currentIterationCount);
        v("iterationCount", iterationCount);
        v("unlocked", unlocked);
    }

    // Re-establishes iterationCount from the window.
    void SetParamater() { iterationCount = static_cast<float>(int64_t{endLevel} - startLevel + 1); }
    // One step of progress, then `save` (the unlock file). A count that
    // reaches or has passed the steps needed unlocks: a stored count can
    // stand above them after a build with a shorter window.
    void Set(const std::function<void()>& save);
    UnlockedItem StoredCopy() const;
    void TakeStored(const UnlockedItem& stored);
};

// The unlock file's record: every entry in catalogue order.
struct UnlockedSystemData {
    std::vector<UnlockedItem> unlockedItems;
    template <class V>
    void Visit(V& v) {
        v("unlockedItems", unlockedItems);
    }
};

}  // namespace game
