/*
 * Binds "Class.Method" strings to the runners' and the camera target's methods, so that scene
 * events can start them by name. It only fills the registry and calls none of the methods.
 */
#include "game/scenes/runner_operations.h"

#include "game/camera/player_camera_target.h"
#include "game/common/operation_registry.h"
#include "game/runners/controller_player.h"

namespace game {

void RegisterRunnerOperations() {
    using R = OperationRegistry;
    // Entry points for scripted events; nothing in code calls the first five.
    R::Bind("ControllerPlayer.ActivateFly", &ControllerPlayer::ActivateFly);
    R::Bind("ControllerPlayer.Fly", &ControllerPlayer::Fly);
    R::Bind("ControllerPlayer.GroundControlRotate", &ControllerPlayer::GroundControlRotate);
    R::Bind("ControllerPlayer.Lose", &ControllerPlayer::Lose);
    R::Bind("Controller.SetSpace", &Controller::SetSpace);
    // The note above counts by position, so a binding inserted before this line changes which ones
    // it covers.
    R::Bind("ControllerPlayer.DeActivateFly", &ControllerPlayer::DeActivateFly);
    R::Bind("ControllerPlayer.SetGravity", &ControllerPlayer::SetGravity);
    R::Bind("ControllerPlayer.Jump", &ControllerPlayer::Jump);
    R::Bind("Controller.SetBoost", &Controller::SetBoost);
    R::Bind("Controller.SetSlowObstacle", &Controller::SetSlowObstacle);
    R::Bind("Controller.StopPlayer", &Controller::StopPlayer);
    R::Bind("Controller.FlowerAttack", &Controller::FlowerAttack);
    R::Bind("Controller.AngelBoost", &Controller::AngelBoost);
    // The string repeats the method's own spelling, and a caller has to use exactly the same
    // letters.
    R::Bind("PlayerCameraTarget.Acivate", &PlayerCameraTarget::Acivate);
}

}  // namespace game
