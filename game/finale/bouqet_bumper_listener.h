// A bumper on a runner: every runner has a front one and a back one (the
// back one's object tagged "BackBumper"). A runner who carries a bouquet
// and runs her front bumper into another runner's back bumper rams her: a
// rival is knocked up into the air, the player loses her hop; the rammed
// runner shows her effect, and a rammer who is not an AI surges ahead.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class Controller;
class UIController;

class BouqetBumperListener : public engine::Behaviour {
public:
    bool isFront = false;
    Controller* controller = nullptr;           // the runner who owns the bumper
    engine::GameObject* flyParticle = nullptr;  // shown on this runner when she is rammed
    UIController* uIController = nullptr;

    // Bumpers meet only bumpers: their own physics layer collides with nothing else.
    static constexpr int kLayer = 14;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
