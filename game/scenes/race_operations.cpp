/*
 * Binds a "Class.Method" string to a member function for each race operation, so that a scripted
 * event can name what it calls. The strings are the outward side of the binding: renaming a method
 * in C++ needs an edit here only, while changing a string changes what the scene data must say.
 * Registering runs none of the methods.
 */
#include "game/scenes/race_operations.h"

#include "game/common/operation_registry.h"
#include "game/flow/level_controller.h"
#include "game/flow/ranking_bar.h"
#include "game/runners/character_controller_ai.h"
#include "game/runners/controller_ai.h"
#include "game/runners/controller_fake.h"
#include "game/runners/wandering_ai.h"
#include "game/settings/flag_name_generate.h"

namespace game {

void RegisterRaceOperations() {
    using R = OperationRegistry;
    // Nothing in code calls these; the scenes' events may.
    R::Bind("WanderingAI.SetPoint", &WanderingAI::SetPoint);
    R::Bind("ControllerAI.Finish", &ControllerAI::Finish);
    R::Bind("ControllerAI.Jump", &ControllerAI::Jump);
    R::Bind("CharacterControllerAI.SetJump", &CharacterControllerAI::SetJump);
    R::Bind("ControllerFake.Activate", &ControllerFake::Activate);
    R::Bind("ControllerFake.Jump", &ControllerFake::Jump);
    R::Bind("ControllerFake.JumpFlower", &ControllerFake::JumpFlower);
    R::Bind("FlagNameGenerate.Close", &FlagNameGenerate::Close);
    R::Bind("LevelController.FirstStanding", &LevelController::FirstStanding);
    R::Bind("RankingBar.DeActivate", &RankingBar::DeActivate);
}

}  // namespace game
