/*
 * Binds the names that level files write to the methods they run, through the shared
 * OperationRegistry. The level file reader asks the same registry about each event's operation and
 * refuses a file that names an unbound one.
 */
#include "game/scenes/game_operations.h"

#include "game/common/operation_registry.h"
#include "game/common/ui_controller.h"
#include "game/flow/level.h"
#include "game/flow/level_controller.h"
#include "game/flow/touch_down.h"
#include "game/scenes/race_operations.h"
#include "game/scenes/runner_operations.h"

namespace game {

void RegisterGameOperations() {
    using R = OperationRegistry;
    // The string is what level files contain: renaming a method needs a change on the right only,
    // while a changed string makes files using the old one fail to load.
    R::Bind("UIController.CheckInstruction", &UIController::CheckInstruction);
    R::Bind("UIController.CloseInstruction", &UIController::CloseInstruction);
    R::Bind("LevelController.CompleteLevelSetup", &LevelController::CompleteLevelSetup);
    R::Bind("LevelController.FailLevelSetup", &LevelController::FailLevelSetup);
    R::Bind("LevelController.GameEnd", &LevelController::GameEnd);
    R::Bind("LevelController.NextLevel", &LevelController::NextLevel);
    R::Bind("LevelController.TryAgain", &LevelController::TryAgain);
    R::Bind("LevelController.ShowInterstitial", &LevelController::ShowInterstitial);
    R::Bind("TouchDown.StartGame", &TouchDown::StartGame);
    R::Bind("Level.LevelEnd", &Level::LevelEnd);
    R::Bind("Level.SetLevelEnd", &Level::SetLevelEnd);
    RegisterRunnerOperations();
    RegisterRaceOperations();
}

}  // namespace game
