// The brides' outfits and the fever meter of a level scene: a
// ClothesOrganizer on every runner wired to the parts of her bride model (the
// rivals with the dresses, hair styles, skin tones and dress colours they
// draw from), the player's fever controller with its wings, and on the level
// screen the fever meter with its four check marks, the fever banner and the
// veil flight's timer bar.
#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class ControllerAI;
class ControllerPlayer;
class FeverController;
struct LevelScreen;

namespace fever_names {
inline constexpr const char* kFeverParent = "FeverParent";
inline constexpr const char* kItemContainer = "FeverMeter";
inline constexpr const char* kFeverBanner = "FeverBanner";
inline constexpr const char* kVeilTimer = "VeilTimer";
}  // namespace fever_names

// Inside the current build scope, after the level screen, the runners and the rivals.
FeverController* BuildLevelOutfits(const LevelScreen& screen, ControllerPlayer* player,
                                   const std::vector<ControllerAI*>& rivals);

}  // namespace game
