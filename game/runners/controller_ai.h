// A rival bride: a runner driven along the level's waypoints by her
// `WanderingAI`, either walked by a navigation agent or carried by her
// character mover (`CharacterControllerAI`). She gets faster from level 10
// on, and draws a new name and flag each time she is started.
#pragma once

#include "game/runners/controller.h"
#include "game/runners/controller_type.h"

namespace engine {
class CharacterController;
class NavMeshAgent;
}  // namespace engine

namespace game {

class WanderingAI;
class ControllerPlayer;
class CharacterControllerAI;

class ControllerAI : public Controller {
public:
    WanderingAI* wanderingAI = nullptr;
    bool isControl = false;  // the mover carries her (agent paused); agent kind only
    float currentGravity = 15;
    engine::CharacterController* cc = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    bool isOnboarding = false;
    engine::GameObject* flyParticle = nullptr;
    float speedMult = 0;
    ControllerPlayer* player = nullptr;
    ControllerType controllerType = ControllerType::NavMeshController;
    CharacterControllerAI* characterControllerAI = nullptr;

    static constexpr float kMoverSpeed = 7;  // the mover kind's own speed
    static constexpr float kMoverCurrentSpeedBase = 6;
    static constexpr float kAgentSpeed = 7, kOnboardingAgentSpeed = 5;
    static constexpr float kEdgeHop = 10;
    static constexpr float kFinishFailDelay = 3;
    static constexpr int kGroundLayer = 12, kAirLayer = 13;

    // The extra speed of a level: none below 10, growing to 20, a little less after.
    static float SpeedMultFor(int levelIndex, float current);
    // The agent's top speed while it walks her.
    float AgentSpeed() const { return speedMult + (isOnboarding ? kOnboardingAgentSpeed : kAgentSpeed); }

    void Awake() override;
    void Update() override;

    void Activate(bool firstActivate);
    void Jump(float jumpSpeed);
    void SetFinishParameter() override;
    void Finish();  // for scene events: fails the level 3 s later

    void ActivateForRace() override { Activate(true); }
    void OnPlayerWon() override;

    // Her distance to the groom, measured only while the player's bride stands on the ground.
    void MeasureFinishDistance();

protected:
    void StopOwnDriving() override { SetEnabled(false); }
    // Knocked up into the air: a hop on the character controller, a higher one on the agent.
    void RammedByBouquet() override;
    static constexpr float kRammedAgentHop = 15;
    void StopForLoss() override;

private:
    void UpdateAgentKind();
    engine::Sequence FinishSequence();
};

}  // namespace game
