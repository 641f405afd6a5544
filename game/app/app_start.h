// The process as the app finds it when it starts, for tests and the level
// fuzzer, which play many runs in one process (a real run starts in a fresh
// process): the game's run state (RunState::Reset) with the game's operations
// registered again and the physics layers set up, the engine's clocks,
// physics settings, services and logs back to their start, and an empty
// store of settings.
#pragma once

namespace game {

void ResetToAppStart();

}  // namespace game
