// The end of a bride's race: the winner walks to the kiss point, every
// later bride walks to her own cry spot and cries; for the player's bride
// the arrival at her cry spot fails the level a second later.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class Controller;

class LevelEndKiss : public engine::Behaviour {
public:
    Controller* controller = nullptr;
    bool walk = false;
    bool cry = false;
    engine::GameObject* cryPoint = nullptr;  // her own spot, position and rotation

    static constexpr float kKissTurn = 0.4f;  // share of the way per frame
    static constexpr float kCryTurn = 0.4f;   // degrees per frame
    static constexpr float kWalkSpeed = 3.6f;
    static constexpr float kArrived = 0.1f;
    static constexpr float kFailDelay = 1;

    void Update() override;

    void ActivateKiss();
    void ActivateCry();
    void DelayEnd();

private:
    void WalkToKiss();
    void WalkToCry();
    engine::Sequence DelayEndSequence();
};

}  // namespace game
