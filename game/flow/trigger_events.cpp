/*
 * Entry passes the event list to InvokeAll; separately, Start launches a sequence that hides its
 * object after waiting.
 */
#include "game/flow/trigger_events.h"

#include "platform/scene/game_object.h"

namespace game {

void TriggerEvents::OnTriggerEnter(engine::Collider*) { InvokeAll(*this, _triggerEvents); }

void SelfDeActivate::Start() { StartSequence(HideLater()); }

engine::Sequence SelfDeActivate::HideLater() {
    co_await engine::WaitSeconds{4.0f};
    gameObject()->SetActive(false);
}

}  // namespace game
