// One diamond on the track. Its box trigger is its pick-up area (fever mode
// widens it): the player's runner collects it by touching it, which counts
// it into the level's wallet, leaves the burst playing where it was and
// removes the diamond. Rivals pass through and leave it in place.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class SimpleFollowCam;
class UIController;

class Diamond : public engine::Behaviour {
public:
    engine::GameObject* particleEffect = nullptr;  // the burst, a hidden child until the pick-up
    bool active = false;                           // attached to a target; no longer collected by contact
    engine::Transform* target = nullptr;
    SimpleFollowCam* simpleFollowCam = nullptr;
    UIController* uIController = nullptr;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Attaches the diamond to `_target` (the follow camera's diamond mark) and
    // stops it being collected by contact.
    void Activate(engine::Transform* _target);

private:
    void ReleaseBurst();
};

}  // namespace game
