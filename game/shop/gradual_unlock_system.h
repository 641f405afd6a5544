// Items earned over a window of levels: each completed level inside an
// entry's window adds one step, the level-complete screen fills the entry's
// picture from the old to the new progress, and at 100 % the unlock panel
// presents it with its video. One instance for the run, kept alive with the
// data manager, which loads and saves the entries; the pictures it fills
// belong to the level scene and are handed over at every level start.
#pragma once

#include <functional>
#include <string>

#include "game/shop/unlocked_item.h"
#include "platform/scene/behaviour.h"

namespace engine {
class UIImage;
}

namespace game {

class UnlockedItemPanel;

// The reward screen's three displays of the current level scene.
struct UnlockDisplays {
    engine::UIImage* unlockedImage = nullptr;            // its fill shows the progress
    engine::UIImage* unlockedImageSilhouette = nullptr;  // behind it
    UnlockedItemPanel* unlockedItemPanel = nullptr;      // presents an unlocked item
};

class GradualUnlockSystem : public engine::Behaviour {
public:
    UnlockedSystemData unlockedSystemData;  // every entry, in catalogue order
    UnlockedItem* currentUnlockedItem = nullptr;
    UnlockDisplays displays;  // the current level scene's; empty between scenes
    std::string prevItem;     // the entry chosen last: the unlock video's analytics name it
    bool fill = false;        // the fill animation runs
    // Writes the unlock file (the data manager's SaveUnlockedSystemData).
    std::function<void()> saveUnlockFile;

    static constexpr float kFillDelay = 0.25f;   // scaled seconds from the completion to the fill
    static constexpr float kPanelDelay = 0.5f;   // scaled seconds from a full picture to the panel
    static constexpr float kSnapDistance = 0.05f;  // closer than this, the fill jumps to its target

    // At a level start with the level number shown: chooses the entry and shows its progress.
    void CheckLevel(int levelIndex, const UnlockDisplays& sceneDisplays);
    // At a completed level (not a failed or skipped one): steps the entry and starts the fill.
    void EndLevel();
    // The level scene is going: its displays are no longer there to fill.
    void ReleaseScene();
    void Update() override;

    // The first entry, in catalogue order, whose window holds the level and
    // which is not unlocked yet; null when none.
    UnlockedItem* EntryFor(int levelIndex);

private:
    engine::Sequence FillAfterDelay();
    engine::Sequence ShowPanelAfterDelay();
};

}  // namespace game
