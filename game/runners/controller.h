// The shared record of every bride on the track: identity, speeds, vertical
// motion, race and finish state, and the speed events (boost, slow-down,
// stop, attack, fever speed) through which the rest of the game acts on a
// runner. The per-frame movement belongs to the subclasses.
#pragma once

#include <string>

#include "game/runners/behavior_type.h"
#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace game {

class LevelContext;
class GroundDetection;
class FlagNameGenerate;

class Controller : public engine::Behaviour {
public:
    std::string controllerName;
    engine::Animator* animator = nullptr;
    engine::GameObject* crown = nullptr;
    LevelContext* levelController = nullptr;  // the level controller, seen through its context
    bool onGround = false;
    bool jump = false;
    int32_t controllerId = 0;
    float speed = 0;
    float currentSpeed = 0;
    engine::Vector2 movementForce;
    engine::Vector2 movementForceSmooth;
    GroundDetection* groundDetection = nullptr;
    engine::Vector3 tempMove;
    float jumpForce = 0;
    BehaviorType behaviorType = BehaviorType::Floor;
    engine::Vector3 moveVector;
    engine::Vector3 gravity;
    bool activate = false;
    float finishDistance = 0;
    bool isBouqetCollected = false;
    float vSpeed = 0;
    bool isFever = false;
    bool boostActive = false;
    float waitTime = 2;
    FlagNameGenerate* flagName = nullptr;  // the rivals' flag; the player's name is her own

    // The speed events' values, whatever the runner's own `speed` is.
    static constexpr float kBoostBase = 8, kBoostFactor = 1.25f, kBoostHold = 2;
    static constexpr float kObstacleSpeed = 3, kObstacleHold = 1.25f;
    static constexpr float kStopSpeed = 0.5f, kStopHold = 1.25f;
    static constexpr float kFlowerSpeed = 4, kFlowerHold = 0.3f;
    static constexpr float kFeverSpeed = 15, kFeverSeconds = 4;
    static constexpr float kDecayStep = 0.02f, kDecaySeconds = 1.5f;
    static constexpr float kGroundRay = 0.5f, kGroundTurn = 2.5f;
    static constexpr float kGroomDelay = 0.25f;

    // `controllerId` is the definition's data (0 for the player's and the
    // scripted brides, 1 for the rivals); the game reads it only here.
    bool IsRival() const { return controllerId != 0; }

    // What each kind of runner does at the race's turns (the base runner has
    // nothing of its own to do).
    virtual void ActivateForRace() {}  // the race starts
    virtual void OnPlayerWon() {}      // the player has won before her: a rival stops and cries
    // On a bonus level the player's bride rides a horse to the groom: at the
    // kiss point the horse stops and she is frozen on it. False for a kind
    // that has no horse to ride; she kisses the groom instead.
    virtual bool FreezeOnHorse() { return false; }
    // A runner holding a bouquet ran into her back: a rival is knocked up, the player loses her hop.
    virtual void RammedByBouquet() {}

    void OnEnable() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    void GroundNormal();
    void SetGround();
    void SetSpace();  // for scene events: nothing in code calls it
    virtual void SetFinishParameter();
    void SetFinishLose();
    void WalkAndKiss();

    void SetBoost(float boostAmount);
    void SetSlowObstacle();
    void StopPlayer();
    void FlowerAttack();
    void AngelBoost();

protected:
    virtual void HopOffEdge() {}       // she leaves the ground on her own (SetSpace)
    virtual void StopOwnDriving() {}   // she has walked off to the groom: what steered her stops
    virtual void StopForLoss();        // she has lost: whatever moves her stops
    virtual void EndBoostEffects() {}  // the last speed event's effects have worn off

    void HideGroundDetector();
    // The common last steps of an activation: the run animation at full
    // speed, no motion carried over, base speed, the mover's collider on.
    void StartRunning(engine::CharacterController* mover);

private:
    void StartHold(float newSpeed, float hold);
    engine::Sequence Hold();
    engine::Sequence Decay();
    engine::Sequence FeverSpeed();
    engine::Sequence EnableGroom();
};

}  // namespace game
