// The groom at the altar: held disabled until the race has a winner, then
// walks up to the kiss point and kisses her — or, on a bonus level, claps
// where he stands.
#pragma once

#include "platform/scene/behaviour.h"

namespace engine {
class Animator;
}

namespace game {

class LevelContext;

class Groom : public engine::Behaviour {
public:
    LevelContext* levelController = nullptr;  // the level controller, seen through its context
    engine::Animator* animator = nullptr;
    bool walk = false;

    static constexpr float kTurnStep = 0.4f;  // degrees per frame
    static constexpr float kWalkSpeed = 3;
    static constexpr float kArrived = 0.3f;

    void OnEnable() override;
    void Update() override;
};

}  // namespace game
