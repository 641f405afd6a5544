#include "game/common/ui_controller.h"

#include <string>

#include "game/common/show.h"
#include "game/persistence/stored_keys.h"
#include "platform/core/time.h"
#include "platform/storage/stored_settings.h"

namespace game {

engine::GameObject* UIController::TextOf(int instructionId) const {
    if (instructionId < 1 || instructionId > static_cast<int>(instructionText.size())) return nullptr;
    return instructionText[instructionId - 1];
}

void UIController::Start() {
    if (instructionText.empty() || !instructionText[0]) return;
    auto& settings = engine::StoredSettings::Shared();
    // Bounded by the texts there are: a stored key beyond them has no text to hide.
    for (size_t k = 0; k < instructionText.size(); ++k)
        if (settings.HasKey(StoredKeys::InstructionKey(static_cast<int>(k) + 1))) SetShown(instructionText[k], false);
}

void UIController::CheckInstruction(int i) {
    if (instructionText.empty() || !instructionText[0]) return;
    // An id with no text of its own would index past the list.
    if (i < 1 || i > static_cast<int>(instructionText.size())) return;
    id = i;
    auto& settings = engine::StoredSettings::Shared();
    bool met = settings.HasKey(StoredKeys::InstructionKey(i));
    if (met) {
        if (instruction) SetShown(TextOf(i), false);
        return;
    }
    if (i == 1) {
        SetShown(instruction, true);
        SetShown(TextOf(i), true);
        settings.SetString(StoredKeys::InstructionKey(1), StoredKeys::InstructionMetValue);
        engine::Time::SetTimeScale(0);
        StartSequence(ContinueGame(1));
    } else if (instruction) {
        settings.SetString(StoredKeys::InstructionKey(i), StoredKeys::InstructionMetValue);
    }
}

engine::Sequence UIController::ContinueGame(float time) {
    // Real time: the game stands still (time scale 0) while the player reads.
    co_await engine::WaitRealSeconds{time};
    SetShown(okButton, true);
}

void UIController::CloseInstruction() {
    if (!instruction) return;
    SetShown(TextOf(id), false);
    SetShown(instruction, false);
    engine::Time::SetTimeScale(kTimeScaleAfterInstruction);
}

}  // namespace game
