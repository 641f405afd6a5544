// The thrown bouquet in flight: it tumbles, and its distance to the landing
// target runs the finale — far out the flight camera turns to the catcher,
// within 17 units she jumps for it, within 3 she catches it.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class CatchBouqet;
class FeetText;

class Bouqet : public engine::Behaviour {
public:
    engine::Transform* targetPoint = nullptr;
    CatchBouqet* catchBouqet = nullptr;
    bool activate = false;

    static constexpr float kSpin = 90;  // degrees per second about each of two axes
    static constexpr float kCatchDistance = 3, kJumpDistance = 17, kWatchDistance = 500;
    static constexpr float kWatchHeight = 2.5f, kNearClip = 0.1f;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    FeetText* feetText_ = nullptr;  // the throw's distance label, looked up once
};

}  // namespace game
