// The tap meter of the bouquet throw: a needle swings across a dial until
// the player taps; where it stops scores the throw from 1 (far out) to 10
// (straight up). The score is written for the reward at once, and 0.915 s
// later, while the bride's throw animation reaches its release, the bouquet
// flies and the meter hides. One tap, one throw.
#pragma once

#include "platform/scene/behaviour.h"

namespace engine {
class Animator;
}

namespace game {

class ThrowBouqet;
class ControllerPlayer;

class SpeedMeter : public engine::Behaviour {
public:
    bool activate = false;                 // a tap is accepted
    engine::Animator* animator = nullptr;  // swings the needle
    engine::GameObject* ibre = nullptr;    // the needle
    float forceValue = 0;                  // the throw's strength
    ThrowBouqet* throwBouqet = nullptr;
    ControllerPlayer* controllerPlayer = nullptr;
    engine::GameObject* tutorial = nullptr;  // the tap hint

    static constexpr float kThrowDelay = 0.915f;
    static constexpr int kTutorialLevelIndex = 3;

    // The score of a needle whose world rotation has this z component (for
    // a needle turned by θ about the screen axis, z = sin(θ ÷ 2)).
    static int Score(float needleZ);
    // A raw value to the score: nearest whole number, halves to the even
    // neighbour, and never below 1 — far out the raw value goes negative
    // (70° gives −1), and a negative score would make the reward take
    // diamonds away and the bouquet fly backwards.
    static int RoundScore(float raw);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static bool PrimaryPointerWentDown();
    engine::Sequence ThrowLater();
};

}  // namespace game
