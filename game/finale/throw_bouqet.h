// Launches the bride's bouquet down the throw lane: the landing target moves
// 16 units further for every point of the speed meter's score, and the
// bouquet leaves her hands on the 30° arc that comes down through it. The
// flight camera, the bouquet's own flight and the catcher take over from there.
#pragma once

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

class TapTimingThrowControl;
class ControllerPlayer;
class Bouqet;

class ThrowBouqet : public engine::Behaviour {
public:
    TapTimingThrowControl* tapTimingThrowControl = nullptr;
    ControllerPlayer* controllerPlayer = nullptr;  // looked up at the throw
    engine::Transform* point = nullptr;            // the landing target
    float speedMeterMultiplier = 0;
    Bouqet* bouqet = nullptr;
    engine::Rigidbody* rb = nullptr;

    static constexpr float kStepPerPoint = 16;  // how much further each point throws
    static constexpr float kLaunchAngle = 30;   // degrees above the horizontal
    static constexpr float kForceFactor = 50;   // a continuous force over one 0.02 s step on a mass of 1
    static constexpr int kLayer = 11;           // the thrown bouquet's physics layer
    static constexpr float kRadius = 0.15f, kHeight = 0.55f;
    static constexpr float kFlightScale = 2;  // the bouquet grows as it leaves her hands

    // Called once by the speed meter, with its score.
    void Throw(float multiplier);
    void CalculateBalisticTargetPosition();
    void AddForce();
    // The velocity that leaves `source` at `angle` degrees above the
    // horizontal and comes down through `target` under the physics gravity.
    static engine::Vector3 CalcBallisticVelocityVector(engine::Vector3 source, engine::Vector3 target, float angle);

private:
    engine::GameObject* Bouquet() const;
};

}  // namespace game
