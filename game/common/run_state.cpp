#include "game/common/run_state.h"

namespace game {

RunState& RunState::Current() {
    static RunState state;
    return state;
}

void RunState::Reset() {
    RunState& state = Current();
    state.level = LevelValues{};
    state.bouqetActive = false;
    state.levelCount = 0;
    state.sfxManager = nullptr;
    state.configDebug = nullptr;
    state.sdkFirstInit = nullptr;
    state.operations = BuiltInOperations();
    state.results.Clear();
    state.missingNamesSaid.clear();
}

engine::Notification<const LevelResult&>& LevelResults() { return RunState::Current().results; }

}  // namespace game
