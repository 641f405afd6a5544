// The rewarded videos' panels of a level scene: the gradual unlock's
// progress picture on the complete panel, the unlock panel with its video
// and miss-out buttons, and the limited offer's panel with its video and
// decline buttons, wired to the level controller. Object names are stable:
// input scripts press the buttons by name.
#pragma once

#include <string>

#include "game/scenes/level_screen.h"
#include "game/scenes/wallet_screen.h"
#include "platform/ui/sprite.h"

namespace game {

class ShopSystem;
class GradualUnlockSystem;
class LimitedOfferControl;

namespace reward_names {
inline constexpr const char* kUnlockProgress = "UnlockProgress";
inline constexpr const char* kUnlockedImage = "UnlockedImage";
inline constexpr const char* kUnlockedSilhouette = "UnlockedImageSilhouette";
inline constexpr const char* kUnlockVideoButton = "UnlockVideoButton";
inline constexpr const char* kMissOutButton = "MissOutButton";
inline constexpr const char* kOfferVideoButton = "OfferVideoButton";
inline constexpr const char* kOfferCloseButton = "OfferCloseButton";
inline constexpr const char* kOfferNameText = "OfferNameText";
inline constexpr const char* kOfferDescriptionText = "OfferDescriptionText";
inline constexpr const char* kOfferGemText = "OfferGemText";
}  // namespace reward_names

// One of the game's pictures by its content name ("crown", "veil", "dress",
// "bouquet", "heels", "diamond"); the crown for a name it does not know,
// said once in the debug log.
engine::SpritePtr RewardPicture(const std::string& name);

// The run's unlock pictures and limited offers from the content, the
// offers' items found in the shop catalogue.
void FillRewardContent(ShopSystem& shop, GradualUnlockSystem& unlocks, LimitedOfferControl& offers);

// Inside the current build scope, after the wallet screen.
void BuildRewardPanels(const LevelScreen& screen, const WalletScreen& wallet);

}  // namespace game
