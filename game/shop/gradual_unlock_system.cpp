/*
 * Takes an item's progress from the level start to the unlock panel. CheckLevel picks the entry
 * and shows its progress so far, EndLevel advances it and starts a delay, and Update then eases
 * the picture to the new value. CheckLevel must run before EndLevel, which works on the entry
 * chosen there.
 */
#include "game/shop/gradual_unlock_system.h"

#include <algorithm>

#include "game/shop/unlocked_item_panel.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_image.h"

namespace game {

// Both window ends are inclusive. The result points into unlockedItems, so the list must not be
// resized while currentUnlockedItem is in use.
UnlockedItem* GradualUnlockSystem::EntryFor(int levelIndex) {
    for (UnlockedItem& item : unlockedSystemData.unlockedItems)
        if (item.startLevel <= levelIndex && levelIndex <= item.endLevel && !item.unlocked) return &item;
    return nullptr;
}

void GradualUnlockSystem::CheckLevel(int levelIndex, const UnlockDisplays& sceneDisplays) {
    displays = sceneDisplays;
    fill = false;  // a fill left from the last scene has nothing to fill here
    currentUnlockedItem = EntryFor(levelIndex);
    if (!currentUnlockedItem) return;  // the screen keeps its pictures as the scene has them
    prevItem = currentUnlockedItem->itemName;
    if (displays.unlockedImageSilhouette) {
        displays.unlockedImageSilhouette->gameObject()->SetActive(true);
        displays.unlockedImageSilhouette->SetSprite(currentUnlockedItem->itemSprite);
    }
    if (displays.unlockedImage) {
        displays.unlockedImage->SetSprite(currentUnlockedItem->itemSprite);
        displays.unlockedImage->SetFillAmount(currentUnlockedItem->percentage / 100);
    }
}

void GradualUnlockSystem::EndLevel() {
    if (!currentUnlockedItem) return;
    currentUnlockedItem->Set(saveUnlockFile);
    StartSequence(FillAfterDelay());
}

void GradualUnlockSystem::ReleaseScene() {
    displays = {};
    fill = false;
}

engine::Sequence GradualUnlockSystem::FillAfterDelay() {
    co_await engine::WaitSeconds{kFillDelay};
    fill = true;
}

void GradualUnlockSystem::Update() {
    if (!fill) return;
    // FillAfterDelay may raise the flag after ReleaseScene has emptied the displays; the fill is
    // then dropped.
    if (!currentUnlockedItem || !displays.unlockedImage) {
        fill = false;
        return;
    }
    engine::UIImage* image = displays.unlockedImage;
    const float f = image->fillAmount(), a = currentUnlockedItem->percentage / 100;
    if (f <= a - kSnapDistance) {
        // Covers a share of the remaining gap per frame: from 0.2 towards 0.6 with a delta of 0.1,
        // the share is 0.2 and the fill becomes 0.28. The steps keep shrinking, hence the snap
        // near the target.
        image->SetFillAmount(f + (a - f) * std::min(1.0f, 2 * engine::Time::deltaTime()));
        return;
    }
    image->SetFillAmount(a);
    // Cleared before the panel sequence starts, or the next frame would start it again.
    fill = false;
    if (!currentUnlockedItem->unlocked) return;
    if (displays.unlockedItemPanel && displays.unlockedItemPanel->unlockedImage)
        displays.unlockedItemPanel->unlockedImage->SetSprite(currentUnlockedItem->itemSprite);
    StartSequence(ShowPanelAfterDelay());
}

engine::Sequence GradualUnlockSystem::ShowPanelAfterDelay() {
    co_await engine::WaitSeconds{kPanelDelay};
    // The scene may have gone meanwhile (the player pressed next).
    if (displays.unlockedItemPanel) displays.unlockedItemPanel->gameObject()->SetActive(true);
}

}  // namespace game
