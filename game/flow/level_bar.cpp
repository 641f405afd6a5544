/*
 * Turns the run's level number into a group of five labels and a current slot, then moves the fill
 * on after a win. Start sets the resting state, LerpNextLevel only chooses a target, and Update
 * eases towards it frame by frame, marking the new slot on arrival. The bouquet and bonus flags go
 * to run-wide state, so they outlast the bar.
 */
#include "game/flow/level_bar.h"

#include <algorithm>
#include <string>

#include "game/common/run_state.h"
#include "game/common/show.h"
#include "game/flow/level_controller.h"
#include "game/services/config_debug.h"
#include "platform/core/saturating.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

bool& LevelBar::bouqetActive = RunState::Current().bouqetActive;

bool LevelBar::NoBonusLevels() const { return ConfigDebug::Current().bonus != 0 || isNoBonus; }

float LevelBar::fillAmount() const { return fillImage ? fillImage->fillAmount() : crrValue; }

void LevelBar::SetFill(float amount) {
    if (fillImage) fillImage->SetFillAmount(amount);
}

void LevelBar::MarkSlot(int slot) {
    if (slot < 0 || slot >= 5 || !lvlTexts2[slot]) return;
    if (engine::Transform* parent = lvlTexts2[slot]->transform()->parent()) SetShown(parent->gameObject(), true);
}

void LevelBar::Start() {
    int levelIndex = LevelController::levelIndex;
    // Level 7 gives step 2, slot 1 and first label 6; level 10 gives step 0, slot 4 and again
    // first label 6.
    currentStep = levelIndex % 5;
    if (currentStep == 0) {
        currentIndex = 4;
        firstLevel = engine::SaturatingSub(levelIndex, 4);
    } else {
        currentIndex = currentStep - 1;
        firstLevel = engine::SaturatingAdd(levelIndex, int64_t{1} - currentStep);
    }
    crrValue = currentIndex * kSlotFill;
    SetFill(crrValue);
    for (int s = 0; s < 5; ++s) {
        if (lvlTexts1[s]) lvlTexts1[s]->SetText(std::to_string(firstLevel));
        if (lvlTexts2[s]) lvlTexts2[s]->SetText(std::to_string(firstLevel));
        if (s <= currentIndex) MarkSlot(s);
        firstLevel = engine::SaturatingAdd(firstLevel, 1);  // a level number at the top stays there
    }
    if (NoBonusLevels()) {
        SetShown(levelIcons[0], true);
        SetShown(levelIcons[1], false);
        bouqetActive = currentIndex == 2 || currentIndex == 4;
    } else {
        SetShown(levelIcons[0], false);
        SetShown(levelIcons[1], true);
        bouqetActive = currentIndex == 2;
    }
}

void LevelBar::LerpNextLevel() {
    if (currentIndex != 4) {
        crrValue = fillAmount();
        currentIndex = currentIndex + 1;
        // Slot 1 aims at 0.30 and slot 4 at 0.99, slightly off the 0.25 and 1.0 that Start would
        // set.
        targetValue = currentIndex * kStepFill + kStepBase;
        lerp = true;
    }
    // Tested after the advance, so winning in slot 3 already makes the bonus level due for slot 4.
    if (!NoBonusLevels() && currentIndex == 4) LevelController::loadBonusLevel = true;
}

void LevelBar::Update() {
    if (!lerp) return;
    if (crrValue < targetValue - kLerpDone) {
        // Capped at 1 so a long frame lands on the target instead of passing it; a 0.05 s frame
        // covers 30% of the gap.
        float f = std::min(1.0f, engine::Time::deltaTime() * kLerpRate);
        crrValue = crrValue + (targetValue - crrValue) * f;
        SetFill(crrValue);
    } else {
        lerp = false;
        crrValue = targetValue;
        SetFill(targetValue);
        MarkSlot(currentIndex);
    }
}

void LevelBar::HideLevelBar() { SetShown(levelBarObj, false); }

void LevelBar::ShowLevelBar() {
    SetShown(levelBarObj, true);
    if (!levelBarObj || !targetTransform) return;
    engine::Transform* t = levelBarObj->transform();
    t->localPosition = {t->localPosition.x, targetTransform->localPosition.y, t->localPosition.z};
}

}  // namespace game
