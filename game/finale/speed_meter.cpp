/*
 * Turns a single tap into the strength of a throw. OnEnable arms the meter, and Update takes the
 * first press, stops the needle and scores its rotation. The score goes to the level at once and
 * to the throw after a delay, by way of `forceValue`, which OnDisable resets.
 */
#include "game/finale/speed_meter.h"

#include <cmath>

#include "game/common/animator_parameters.h"
#include "game/common/level_context.h"
#include "game/common/run_state.h"
#include "game/common/show.h"
#include "game/finale/throw_bouqet.h"
#include "game/finale/throw_events.h"
#include "game/runners/controller_player.h"
#include "game/settings/sfx_manager.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace game {

int SpeedMeter::RoundScore(float raw) {
    // So 2.5 becomes 2 and 3.5 becomes 4.
    float rounded = std::nearbyint(raw);  // the default rounding mode sends halves to the even neighbour
    return rounded < 1 ? 1 : static_cast<int>(rounded);
}

int SpeedMeter::Score(float needleZ) { return RoundScore((0.51f - std::fabs(needleZ)) * 2 * 10); }

void SpeedMeter::OnEnable() {
    controllerPlayer = engine::FindObjectOfType<ControllerPlayer>();
    activate = true;
}

void SpeedMeter::Start() {
    if (RunState::Current().level.currentLevelIndex == kTutorialLevelIndex) SetShown(tutorial, true);
}

bool SpeedMeter::PrimaryPointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    // The count is checked first because touch 0 exists only while a finger is down.
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

void SpeedMeter::Update() {
    if (!activate || !PrimaryPointerWentDown()) return;
    activate = false;                           // later taps are ignored: one tap, one throw
    if (animator) animator->SetEnabled(false);  // the needle stays where it is
    if (controllerPlayer && controllerPlayer->animator) controllerPlayer->animator->SetTrigger(anim_params::kThrow);
    // Without a needle z is 0, which scores the full 10.
    float z = ibre ? ibre->transform()->rotation().z : 0;
    int score = Score(z);
    forceValue = static_cast<float>(score);
    if (controllerPlayer && controllerPlayer->levelController)
        controllerPlayer->levelController->SetSpeedMeterMultiplier(score);
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySFX(SfxManager::kMeterTapSfx);
    ThrowEvents().Invoke({"tap", score});
    StartSequence(ThrowLater());
}

engine::Sequence SpeedMeter::ThrowLater() {
    co_await engine::WaitSeconds{kThrowDelay};
    if (throwBouqet) throwBouqet->Throw(forceValue);
    // Must come after the throw, since hiding the meter runs OnDisable and that clears
    // `forceValue`.
    gameObject()->SetActive(false);
}

void SpeedMeter::OnDisable() {
    // Undoes the stop made by the tap, so the needle swings again when the meter is next shown.
    if (animator) animator->SetEnabled(true);
    activate = false;
    forceValue = 0;
}

}  // namespace game
