// Holds the level scene's shared references (the haptics component every
// vibration goes through) and shows the one-time instructions: instruction 1
// stops the game until the player presses OK; the others are only noted.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"

namespace engine {
class Haptics;
}

namespace game {

class PickUpsBar;
class RewardingSystem;

class UIController : public engine::Behaviour {
public:
    engine::Haptics* haptic = nullptr;
    engine::GameObject* instruction = nullptr;
    std::vector<engine::GameObject*> instructionText;  // entry k − 1 belongs to instruction id k
    engine::GameObject* okButton = nullptr;
    int id = 0;
    engine::GameObject* progressionPanel = nullptr;
    PickUpsBar* pickUpsBar = nullptr;            // the level record fills it at level start
    RewardingSystem* rewardingSystem = nullptr;  // the result screen's reward display

    void Start() override;
    void CheckInstruction(int i);  // from scene events
    void CloseInstruction();       // bound to okButton

    static constexpr float kTimeScaleAfterInstruction = 1.15f;

private:
    engine::Sequence ContinueGame(float time);
    engine::GameObject* TextOf(int instructionId) const;
};

}  // namespace game
