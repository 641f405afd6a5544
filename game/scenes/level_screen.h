// The level screen prefab: the canvas of a level scene with every widget the
// level controller, the start area and the instruction display use, wired to
// them. Object names are stable: scripted input presses buttons by name and
// level files aim their events at these objects.
#pragma once

#include <string>
#include <vector>

#include "platform/core/vector.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelController;
class TouchDown;
class UIController;

namespace screen_names {
inline constexpr const char* kLevelController = "LevelController";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kUIController = "UIController";
inline constexpr const char* kCanvas = "GameUI";
inline constexpr const char* kStartArea = "StartArea";
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kPlayButton2 = "PlayButton2";
inline constexpr const char* kShopButton = "ShopButton";
inline constexpr const char* kCountdown = "Countdown";
inline constexpr const char* kInstruction = "Instruction";
inline constexpr const char* kOkButton = "OkButton";
inline constexpr const char* kResultBackground = "ResultBackground";
inline constexpr const char* kLevelCompleted = "LevelCompleted";
inline constexpr const char* kClaimx3Button = "Claimx3Button";
inline constexpr const char* kNextButton = "NextButton";
inline constexpr const char* kLevelFail = "LevelFail";
inline constexpr const char* kRetryButton = "RetryButton";
inline constexpr const char* kProgression = "Progression";
inline constexpr const char* kLevelNumber = "LevelNumber";
inline constexpr const char* kLevelCountText = "LevelCountText";
inline constexpr const char* kNameField = "NameField";
inline constexpr const char* kTapPrompt = "TapPrompt";
inline constexpr const char* kLoseText = "LoseText";
// The race screen's panels.
inline constexpr const char* kStandings = "Standings";
inline constexpr const char* kLevelBar = "LevelBar";
inline constexpr const char* kLevelInfo = "LevelInfo";  // the level number and the name field, before the race
// The rewarded videos' panels (built with the reward panels).
inline constexpr const char* kUnlockPanel = "UnlockPanel";
inline constexpr const char* kLimitedOfferPanel = "LimitedOfferPanel";
// The loading scene.
inline constexpr const char* kProgressBar = "ProgressBar";
inline constexpr const char* kProgressFill = "ProgressFill";
inline constexpr const char* kProgressText = "ProgressText";
}  // namespace screen_names

// The result panels stand at the bottom of the screen, below the level bar
// and the standings, which the result shows above them: the panel's top is
// 880 units up, under the standings' bottom even on a 3:4 screen (1440 units tall).
inline constexpr engine::Vector2 kResultPanelAt{0, 40}, kResultPanelSize{940, 840};

// Every object name of the level screen that scene events may aim at.
const std::vector<std::string>& LevelScreenNames();

// The texts of the one-time instructions, by id (entry k − 1 is id k).
const std::vector<std::string>& InstructionTexts();

struct LevelScreen {
    engine::GameObject* canvas = nullptr;
    LevelController* levelController = nullptr;
    TouchDown* touchDown = nullptr;
    UIController* uiController = nullptr;
};

// Builds the screen and the three controllers inside the current build
// scope; the controllers' fields are set before they wake.
LevelScreen BuildLevelScreen(bool isBonusLevel, bool isSwipeControl);

}  // namespace game
