// The catcher at the end of the throw lane: hidden until the throw, then
// she runs under the bouquet, jumps for it as it comes down and catches it;
// a second of confetti later the level is complete.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class TapTimingThrowControl;

class CatchBouqet : public engine::Behaviour {
public:
    TapTimingThrowControl* tapTimingThrowControl = nullptr;
    engine::GameObject* conffetti = nullptr;  // hidden until the catch
    engine::GameObject* bouqet = nullptr;     // the bouquet in her hands, hidden until the catch
    bool activate = false;                    // she follows the bouquet

    static constexpr float kFollow = 400;  // how fast she closes in, per second
    static constexpr float kConfettiDelay = 0.5f, kCompleteDelay = 0.5f;

    void OnEnable() override;
    void Update() override;

    void Jump();          // she jumps for it (every frame while it is close)
    void JumpAndCatch();  // she has it

private:
    engine::Sequence End();
    engine::Transform* Thrown() const;  // the bride's bouquet
};

}  // namespace game
