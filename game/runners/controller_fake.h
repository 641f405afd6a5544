// The scripted bride of the onboarding scene: she runs straight ahead under
// gravity, hops at edges, and may spin while she runs; nobody steers her.
#pragma once

#include "game/runners/controller.h"
#include "platform/input/input.h"

namespace engine {
class CharacterController;
}

namespace game {

class ControllerFake : public Controller {
public:
    engine::CharacterController* cc = nullptr;
    engine::Touch touch;
    float rotateSpeed = 0;
    float defaultGravity = 0;
    float weddingDressGravity = 0;
    float currentGravity = 0;
    bool flying = false;
    bool DoGroundNormal = true;
    engine::Vector3 targetPosition;
    float moveSpeedToTarget = 0;
    bool rotateRun = false;  // the onboarding spins her while she runs

    static constexpr float kSpin = -20, kEdgeHop = 3, kFlightFactor = 1.5f;

    void Awake() override;
    void Update() override;

    void Activate();
    void Jump(float jumpSpeed);        // for scene events
    void JumpFlower(float jumpSpeed);  // for scene events
};

}  // namespace game
