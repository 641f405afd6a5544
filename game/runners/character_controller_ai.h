// The mover of a rival bride of the character-mover kind: turns her toward
// the point her waypoint driver sets and carries her forward at a fixed
// speed under gravity, hopping at edges.
#pragma once

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"

namespace game {

class ControllerAI;

class CharacterControllerAI : public engine::Behaviour {
public:
    ControllerAI* controllerAI = nullptr;
    engine::Vector3 moveVector;
    engine::Vector3 targetPos;
    bool isSmacked = false;  // bumped by a bouquet carrier: the next take-off launches her high

    static constexpr float kTurn = 5;
    static constexpr float kSmackLaunch = 20, kSmackHop = 5;

    void CharacterControllerAIUpdate();  // one frame, called by her ControllerAI
    void Jump(float jumpSpeed);
    void SetJump();  // for scene events
};

}  // namespace game
