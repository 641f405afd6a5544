// The level screen's wallet and settings parts, added to the level screen:
// the diamond counter (top right) and the bouquet counter under it, the
// settings button (top left) and its panel with the vibration and sound
// switches, the privacy button and the link buttons, the in-race pick-ups
// bar, and the reward display over the result panels with the result slots,
// the boost text and the reward labels of the complete and fail panels.
#pragma once

#include <vector>

#include "game/scenes/level_file_diamonds.h"
#include "game/scenes/level_screen.h"

namespace game {

class ItemCollector;
class PickUpsBar;
class RewardingSystem;
class SettingsController;

namespace wallet_names {
inline constexpr const char* kItemCollector = "ItemCollector";
inline constexpr const char* kDiamondCounter = "DiamondCounter";
inline constexpr const char* kDiamondText = "DiamondText";
inline constexpr const char* kBouquetCounter = "BouquetCounter";
inline constexpr const char* kBouquetText = "BouquetText";
inline constexpr const char* kSettingsController = "SettingsController";
inline constexpr const char* kSettingsButton = "SettingsButton";
inline constexpr const char* kSettingsPanel = "SettingsPanel";
inline constexpr const char* kVibrationSwitch = "VibrationSwitch";
inline constexpr const char* kSoundSwitch = "SoundSwitch";
inline constexpr const char* kPrivacyButton = "PrivacyButton";
inline constexpr const char* kCloseSettingsButton = "CloseSettingsButton";
inline constexpr const char* kPickUpsBar = "PickUpsBar";
inline constexpr const char* kRewardingSystem = "RewardingSystem";
inline constexpr const char* kBoostText = "BoostText";
inline constexpr const char* kNormalAmount = "NormalAmount";
inline constexpr const char* kXAmount = "XAmount";
inline constexpr const char* kFailNormalAmount = "FailNormalAmount";
inline constexpr const char* kFailMultMoney = "FailMultMoney";
inline constexpr const char* kSkipMoney = "SkipMoney";
inline constexpr const char* kFailClaimx3Button = "FailClaimx3Button";  // the fail panel's triple-reward video
inline constexpr const char* kSkipButton = "SkipButton";                // the fail panel's skip video
}  // namespace wallet_names

struct WalletScreen {
    ItemCollector* collector = nullptr;
    RewardingSystem* rewardingSystem = nullptr;
    PickUpsBar* pickUpsBar = nullptr;
    SettingsController* settings = nullptr;
};

// Inside the current build scope, after BuildLevelScreen; wires the parts to
// the screen's level controller and UI controller. One link button per entry
// of `links`.
WalletScreen BuildWalletScreen(const LevelScreen& screen, const std::vector<WebLinkSpec>& links);

// Once every part of the screen is built, puts the modal layers in drawing
// order over the rest: the result's shade dims the race display and the
// start screen; the level bar, the standings and the diamond counter, which
// the result shows, stand over that shade with the panels; the instruction
// and the settings dim everything, the result included.
void StackScreenLayers(const LevelScreen& screen);

}  // namespace game
