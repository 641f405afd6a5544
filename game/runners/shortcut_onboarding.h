// The shortcut demonstration of an onboarding level: when the player's bride
// reaches the trigger, two scripted brides run ahead to show the way. With a
// jump tutorial panel the world nearly freezes for two real seconds while the
// panel shows and the brides turn aside; then the game goes on and the
// brides are taken away. Without one, the brides simply run for a while.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/sequence.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class ControllerFake;

class Shortcut_Onboarding : public engine::Behaviour {
public:
    bool active = false;                         // the demonstration has started; later contacts are ignored
    engine::Animator* brideGRP = nullptr;        // on the object grouping the scripted brides, hidden at the end
    std::vector<ControllerFake*> fakeBrides;     // the first two run
    bool activeBride = false;                    // set when it starts; nothing reads it
    engine::GameObject* jumpTutorial = nullptr;  // the panel; its presence selects the tutorial variant

    // The world's speed while the tutorial panel shows, and after it (the
    // instruction panel resumes the game at the same speed).
    static constexpr float kFrozenScale = 0.005f, kResumeScale = 1.15f;
    static constexpr float kTutorialRealSeconds = 2, kTutorialAfterSeconds = 3, kPlainSeconds = 5;

    void OnTriggerEnter(engine::Collider* other) override;
    engine::Sequence CloseBrides();
    // Waits `time` seconds of real time, whatever the time scale: from the
    // real time when it starts, checked once a frame.
    static engine::Sequence WaitForRealSeconds(float time);
};

// An onboarding object shown only until the first instruction has been met.
class Copter_Onboarding : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game
