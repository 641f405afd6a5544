// The meters of the bouquet throw, started one after another a tenth of a
// second apart; enabling it again goes on where it stopped.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"

namespace engine {
class Animator;
}

namespace game {

class MetersAnimation : public engine::Behaviour {
public:
    std::vector<engine::Animator*> animators;
    int i = 0;  // the next one to start

    static constexpr float kStep = 0.1f;

    void OnEnable() override;

private:
    engine::Sequence StartNext();
};

}  // namespace game
