// An obstacle of one of three kinds that reacts once to the player's bride:
// a stack whose parts fly off, a shredder that tears her dress, or the
// mother-in-law who always faces her and almost stops her. AI brides pass
// through.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class ControllerPlayer;
class FeverHooks;
class LevelContext;
class UIController;

enum class ObstacleType : int32_t { Rigidbody = 0, Shredder = 1, MIL = 2 };

class ObstacleControllerForce : public engine::Behaviour {
public:
    bool active = false;  // hit once; later contacts are ignored
    std::vector<engine::Rigidbody*> rb;
    std::vector<engine::Collider*> colliders;
    engine::Animator* anim = nullptr;
    engine::Animator* parentAnim = nullptr;
    UIController* uIController = nullptr;
    ObstacleType obstacleType = ObstacleType::Rigidbody;
    FeverHooks* feverController = nullptr;
    LevelContext* levelController = nullptr;

    static constexpr int kHitLayer = 13;
    static constexpr float kSideForce = 1000, kUpForce = 500, kForwardForce = 900;
    static constexpr float kStackSpin = 250, kShredderSpin = 20;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void ThrowParts(float spin);
    // The bride the mother-in-law faces: the first one in the scene.
    ControllerPlayer* player_ = nullptr;
};

}  // namespace game
