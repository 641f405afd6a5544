/*
 * Owns the single RunState, built on first use; the free functions here reach it through
 * Current().
 */
#include "game/common/run_state.h"

#include "platform/core/debug.h"

namespace game {

RunState& RunState::Current() {
    static RunState state;
    return state;
}

// Assigns field by field into the same object, so a field added to RunState needs its own line
// here. The service pointers are only forgotten, not deleted.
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
    state.videos.Clear();
    state.missingNamesSaid.clear();
}

engine::Notification<const LevelResult&>& LevelResults() { return RunState::Current().results; }
engine::Notification<const VideoEvent&>& VideoEvents() { return RunState::Current().videos; }

void SayOnce(const std::string& line) {
    // The insert reports true only for a line not yet in the set, so repeats stay silent until a
    // reset.
    if (RunState::Current().missingNamesSaid.insert(line).second) engine::Debug::Log(line);
}

}  // namespace game
