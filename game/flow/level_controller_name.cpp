// The player's name: the field's confirmed text becomes the run's name, the
// player's flag, her place in the standings and the stored "playerName".
#include "game/flow/level_controller.h"
#include "game/persistence/stored_keys.h"
#include "game/runners/controller.h"
#include "game/settings/player_name.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace game {

void LevelController::ChangePlayerName() {
    if (!playerNameInput) return;
    const std::string& typed = playerNameInput->text();
    std::string name = player_name::FromField(typed);
    if (name != typed) playerNameInput->SetText(name);
    playerName = name;
    ShowPlayerName(name);
    engine::StoredSettings::Shared().SetString(StoredKeys::PlayerName.name, name);
}

void LevelController::ShowPlayerName(const std::string& name) {
    // The runner keeps the whole name (the standings cut it when they draw);
    // the flag shows it cut so a long name never covers the track.
    if (player) player->controllerName = name;
    if (FlagNameText) FlagNameText->SetText(player_name::ShownName(name));
}

}  // namespace game
