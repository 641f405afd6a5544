// The detector at a runner's feet: reports floor contact, applies the finish
// rules at the finish line, and notices a fall into the water — a splash for
// every runner, and for the player's bride the end of the level.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class Controller;
class SimpleFollowCam;
class UIController;

class GroundDetection : public engine::Behaviour {
public:
    Controller* controller = nullptr;
    engine::GameObject* waterParticle = nullptr;
    SimpleFollowCam* camFollow = nullptr;
    UIController* uIController = nullptr;

    static constexpr float kSplashHeight = -41.56f;
    static constexpr float kFallCameraDelay = 0.05f, kFallFailDelay = 0.5f;
    static constexpr int kFallSfx = 2;
    static constexpr const char* kLoseText = "Death Did Us Part...";

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    bool fallStarted() const { return fallStarted_; }

private:
    void Finish();
    void Splash();
    void PlaySuccessHaptic();
    engine::Sequence Fall();
    // A runner falls once: a second touch of the water (she bobs, or meets
    // another of its colliders) must not fail the level a second time.
    bool fallStarted_ = false;
};

}  // namespace game
