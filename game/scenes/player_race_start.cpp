#include "game/scenes/player_race_start.h"

#include "game/flow/level_controller.h"
#include "game/flow/touch_down.h"
#include "game/runners/controller_player.h"

namespace game {

void PlayerRaceStart::Update() {
    if (started_ || !player || !touchDown) return;
    // `gameRunning` outlives a scene after a fall, so the start area's own
    // hiding is what marks this scene's race start.
    if (!LevelController::gameRunning || touchDown->gameObject()->activeSelf()) return;
    started_ = true;
    // The level controller's race start activates her when it knows her.
    if (!player->activate) player->Activate();
}

}  // namespace game
