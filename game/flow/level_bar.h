// The bar of level numbers: the current group of five levels, filled up to
// the current one; it decides which levels end with the bouquet throw and,
// in the bonus variant, when a bonus level is due.
#pragma once

#include <array>

#include "platform/scene/behaviour.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class LevelBar : public engine::Behaviour {
public:
    std::array<engine::Text*, 5> lvlTexts1{};
    std::array<engine::Text*, 5> lvlTexts2{};  // the parent of an entry marks a reached slot
    engine::UIImage* fillImage = nullptr;
    int currentStep = 0;
    int currentIndex = 0;  // the current level's slot, 0 to 4
    int firstLevel = 0;
    static bool& bouqetActive;  // this level ends with the bouquet throw (RunState::bouqetActive)
    engine::GameObject* levelBarObj = nullptr;
    std::array<engine::GameObject*, 2> levelIcons{};  // the last slot's icon: without, with bonus levels
    engine::Transform* targetTransform = nullptr;     // where the bar stands at the level's end
    bool isNoBonus = true;
    bool lerp = false;
    float crrValue = 0, targetValue = 0;

    static constexpr float kSlotFill = 0.25f;
    static constexpr float kStepFill = 0.23f, kStepBase = 0.07f;
    static constexpr float kLerpRate = 6, kLerpDone = 0.01f;

    void Start() override;
    void Update() override;

    void LerpNextLevel();
    void HideLevelBar();
    void ShowLevelBar();

    float fillAmount() const;

private:
    bool NoBonusLevels() const;
    void MarkSlot(int slot);
    void SetFill(float amount);
};

}  // namespace game
