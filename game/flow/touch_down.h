// The start area of a level: the tap prompt, the two start buttons, the
// countdown and the race start.
#pragma once

#include <array>

#include "game/common/start_area.h"

namespace game {

class LevelBar;
class LevelController;

class TouchDown : public StartArea {
public:
    engine::GameObject* progression = nullptr;
    engine::GameObject* standings = nullptr;
    engine::GameObject* countdown = nullptr;
    engine::GameObject* thisChild = nullptr;  // the tap prompt
    engine::GameObject* shopButton = nullptr;
    engine::GameObject* progress = nullptr;
    LevelBar* levelBar = nullptr;  // hidden at the tap
    LevelController* levelController = nullptr;
    bool isSwipeControl = false;  // the short countdown
    std::array<engine::GameObject*, 2> playBtns{};

    void OnEnable() override;
    void Start() override;
    void StartGame();  // bound to the start area and the start buttons

    static constexpr float kSwipeCountdown = 1.0f;
    static constexpr float kCountdown = 2.75f;
    float countdownSeconds() const { return isSwipeControl ? kSwipeCountdown : kCountdown; }

private:
    engine::Sequence FadeOut();
    bool started_ = false;  // a second tap must not start a second countdown
};

}  // namespace game
