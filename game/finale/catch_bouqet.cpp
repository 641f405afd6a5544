/*
 * Keeps a catcher under the thrown bouquet and turns the catch into the end of the level. While
 * `activate` is set, Update moves her each frame toward the bouquet that Thrown finds.
 * JumpAndCatch clears that flag first, so she stands still while End shows the confetti and then
 * completes the level.
 */
#include "game/finale/catch_bouqet.h"

#include <algorithm>

#include "game/common/animator_parameters.h"
#include "game/common/level_context.h"
#include "game/common/show.h"
#include "game/finale/tap_timing_throw_control.h"
#include "game/finale/throw_events.h"
#include "game/runners/controller_player.h"
#include "game/settings/sfx_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace game {

using engine::Vector3;

void CatchBouqet::OnEnable() { activate = true; }

// Any missing link on the way to the bouquet gives null, and Update then leaves her where she is.
engine::Transform* CatchBouqet::Thrown() const {
    ControllerPlayer* bride = tapTimingThrowControl ? tapTimingThrowControl->controllerPlayer : nullptr;
    return bride && bride->bouqet ? bride->bouqet->transform() : nullptr;
}

void CatchBouqet::Update() {
    if (!activate) return;
    engine::Transform* bouquet = Thrown();
    if (!bouquet) return;
    engine::Transform* t = transform();
    Vector3 at = bouquet->position();
    Vector3 under(at.x, t->position().y, at.z);
    // The fraction is capped at 1 so she cannot overshoot: a 60th of a second gives 400 ÷ 60 ≈
    // 6.7, cut to 1, which puts her right under it.
    t->SetPosition(Vector3::Lerp(t->position(), under, std::min(1.0f, kFollow * engine::Time::deltaTime())));
}

void CatchBouqet::Jump() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(anim_params::kCatch);
}

void CatchBouqet::JumpAndCatch() {
    activate = false;
    SetShown(bouqet, true);
    // Her model is mirrored front to back, so she turns to the camera with the bouquet.
    engine::Transform* t = transform();
    // This flips the current sign, so a second call would turn her back again.
    t->localScale = Vector3(t->localScale.x, t->localScale.y, -t->localScale.z);
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySFX(SfxManager::kCatchSfx);
    ThrowEvents().Invoke({"catch", 0});
    StartSequence(End());
}

engine::Sequence CatchBouqet::End() {
    co_await engine::WaitSeconds{kConfettiDelay};
    SetShown(conffetti, true);
    co_await engine::WaitSeconds{kCompleteDelay};
    ControllerPlayer* bride = tapTimingThrowControl ? tapTimingThrowControl->controllerPlayer : nullptr;
    if (bride && bride->levelController) bride->levelController->CompleteLevelSetup();
}

}  // namespace game
