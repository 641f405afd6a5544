// The game's public operations that scene events may call by name. Level
// files are checked against this list, so it is registered before any
// level file is read.
#pragma once

namespace game {

void RegisterGameOperations();

}  // namespace game
