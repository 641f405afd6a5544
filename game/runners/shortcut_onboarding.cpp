/*
 * Starts the scripted brides on one trigger contact and leaves the clean-up to the CloseBrides
 * sequence. The panel variant also slows the time scale, and the same sequence must later raise it
 * again. A second, separate behaviour hides its object when the stored settings already hold the
 * first instruction's key.
 */
#include "game/runners/shortcut_onboarding.h"

#include <algorithm>

#include "game/common/show.h"
#include "game/common/tags.h"
#include "game/persistence/stored_keys.h"
#include "game/runners/controller.h"
#include "game/runners/controller_fake.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/storage/stored_settings.h"

namespace game {

void Shortcut_Onboarding::OnTriggerEnter(engine::Collider* other) {
    // Only a runner with id 0 starts it (the player; the scripted brides are
    // still until it starts), and only once: a rival running through starts nothing.
    if (!other || !other->gameObject()->CompareTag(tags::kBridge) || active) return;
    auto* runner = other->gameObject()->GetComponent<Controller>();
    if (!runner || runner->controllerId != 0) return;

    // At most two brides run; a shorter list runs what it has.
    size_t count = std::min<size_t>(fakeBrides.size(), 2);
    if (jumpTutorial) {
        // Set ahead of Activate, so the flag is in place when the brides start.
        for (size_t i = 0; i < count; ++i)
            if (fakeBrides[i]) fakeBrides[i]->rotateRun = true;
        SetShown(jumpTutorial, true);
        engine::Time::SetTimeScale(kFrozenScale);
    }
    for (size_t i = 0; i < count; ++i)
        if (fakeBrides[i]) fakeBrides[i]->Activate();
    active = true;
    StartSequence(CloseBrides());
    activeBride = true;
}

engine::Sequence Shortcut_Onboarding::CloseBrides() {
    engine::GameObject* group = brideGRP ? brideGRP->gameObject() : nullptr;
    if (jumpTutorial) {
        // Real time is needed here: 2 seconds measured at a scale of 0.005 would last 400 real
        // ones.
        co_await WaitForRealSeconds(kTutorialRealSeconds);
        SetShown(jumpTutorial, false);
        engine::Time::SetTimeScale(kResumeScale);
        co_await engine::WaitSeconds{kTutorialAfterSeconds};
        SetShown(group, false);
    } else {
        co_await engine::WaitSeconds{kPlainSeconds};
        SetShown(group, false);
        // Comes last, because hiding this object would end the sequence that runs on it.
        gameObject()->SetActive(false);
    }
}

engine::Sequence Shortcut_Onboarding::WaitForRealSeconds(float time) {
    double start = engine::Time::realtimeAsDouble();
    co_await engine::WaitUntil{[start, time] { return engine::Time::realtimeAsDouble() - start >= time; }};
}

void Copter_Onboarding::Start() {
    if (engine::StoredSettings::Shared().HasKey(StoredKeys::InstructionKey(1))) gameObject()->SetActive(false);
}

}  // namespace game
