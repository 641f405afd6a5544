#include "game/flow/touch_down.h"

#include "game/camera/camera_start_position.h"
#include "game/common/show.h"
#include "game/flow/level_bar.h"
#include "game/flow/level_controller.h"
#include "platform/scene/world.h"

namespace game {

void TouchDown::OnEnable() { levelController = engine::FindObjectOfType<LevelController>(); }

void TouchDown::Start() {
    if (LevelController::currentLevelIndex != 1) return;
    SetShown(playBtns[0], true);
    SetShown(playBtns[1], false);
}

void TouchDown::StartGame() {
    if (started_) return;
    started_ = true;
    // The camera's intro sequence runs on the start area, not on the camera:
    // hiding the start area at the race start ends it if it is still waiting.
    if (auto* intro = engine::FindObjectOfType<CameraStartPosition>()) StartSequence(intro->Delay());
    if (levelBar) levelBar->HideLevelBar();
    SetShown(progress, false);
    SetShown(countdown, true);
    SetShown(thisChild, false);
    StartSequence(FadeOut());
}

engine::Sequence TouchDown::FadeOut() {
    SetShown(shopButton, false);
    co_await engine::WaitSeconds{countdownSeconds()};  // scaled time
    // The level may have ended while the countdown ran (a scripted end, a
    // video's skip): its result is on screen and no race follows. A race
    // begun behind the result would set the race flag after the result step
    // cleared it, and the next loading pass would then keep the counters in
    // memory instead of reading back the stored ones.
    if (levelController && levelController->ResultReached()) {
        SetShown(countdown, false);
        gameObject()->SetActive(false);
        co_return;
    }
    if (levelController) levelController->ActivateAllController();
    LevelController::gameRunning = true;
    SetShown(countdown, false);
    bool bonus = levelController && levelController->isBonusLevel;
    if (!bonus) {
        SetShown(progression, true);
        SetShown(standings, true);
    }
    gameObject()->SetActive(false);
}

}  // namespace game
