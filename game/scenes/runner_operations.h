// The runners' and the camera's operations that scene events may call by name.
#pragma once

namespace game {

void RegisterRunnerOperations();

}  // namespace game
