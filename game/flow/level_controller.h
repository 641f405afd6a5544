// The controller of one level scene: prepares the level screen, takes the
// player's result, shows the complete or fail panel, advances and stores the
// level counters, reports the level events and leaves through "Main". Its
// class-level values are the run's place in the level sequence; they outlive
// scenes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/common/level_context.h"
#include "game/flow/multiple_event_handler.h"
#include "platform/core/color.h"
#include "platform/scene/behaviour.h"

namespace engine {
class Text;
class InputField;
}  // namespace engine

namespace game {

class Level;
class Controller;
class RankingBar;
class Standings;
class LevelBar;
class ItemCollector;
class RewardingSystem;
class FeverController;

// The level's behaviours see it through its `LevelContext`; only the
// scene's assembly, the buttons and the scene events use it by name.
class LevelController : public engine::Behaviour, public LevelContext {
public:
    // The run's level values: 0, false or empty at app start, never reset by
    // a scene load. They live in the run state (RunState::level), reset with it.
    static std::string& playerName;
    static int& currentLevel;
    static int& lastLevel;
    static int& currentLevelIndex;
    static int& levelIndex;
    static bool& loadBonusLevel;
    static bool& gameRunning;
    static bool& restarted;

    bool isBonusLevel = false;
    engine::GameObject* feverParent = nullptr;
    FeverController* feverController = nullptr;
    engine::GameObject* bg = nullptr;
    bool isFinishedAI = false;  // an AI runner has won: set by the finish rules at the finish line
    engine::GameObject* claimx3_BTN = nullptr;
    engine::Text* currentLevelTxt = nullptr;
    engine::Text* levelCountTxt = nullptr;
    engine::Text* rankTxt = nullptr;
    engine::Text* loseTxt = nullptr;
    engine::GameObject* diamondGO = nullptr;
    engine::GameObject* levelCompleted = nullptr;
    engine::GameObject* levelFail = nullptr;
    engine::GameObject* progressionPanel = nullptr;
    bool levelFailed = false;
    engine::Text* FlagNameText = nullptr;
    Level* currentL = nullptr;
    std::unique_ptr<MultipleEventHandler> multipleEventHandler;
    SceneEvent cEvent;
    engine::InputField* playerNameInput = nullptr;

    // The race standings.
    std::vector<Controller*> controllers;  // every runner; reordered by every sort
    Controller* player = nullptr;
    Controller* firstPlayer = nullptr;  // the leader after the last sort
    int playerRank = 4;
    std::array<engine::Color, 2> rankColors{engine::Color::white(), engine::Color::white()};
    RankingBar* rankingBar = nullptr;
    Standings* standings = nullptr;
    LevelBar* barMain = nullptr;
    static constexpr float kSortInterval = 0.05f;
    // The wallet and the reward.
    ItemCollector* collector = nullptr;
    RewardingSystem* rewardingSystem = nullptr;
    int speedMeterMultiplier = 1;  // set by the speed meter, read by the reward
    bool speedMeterTapped = false;  // the bouquet throw has been scored in this level (for the report)

    void Awake() override;
    void Start() override;

    void CompleteLevelSetup() override;
    void FailLevelSetup() override;
    void GameEnd();
    void CompleteLevel();
    void GameOver();
    void NextLevel();         // bound to the complete panel's next button
    void TryAgain();          // bound to the fail panel's retry button
    void ShowInterstitial();  // bound to a button
    // Bound to the name field's end of editing: takes the typed name ("Player"
    // for a blank one, written back into the field), shows it and stores it.
    void ChangePlayerName();
    // Puts a name on the player's flag, her runner and nothing else.
    void ShowPlayerName(const std::string& name);
    void SetEvent(std::function<void()> action, float delay);
    void MusicMute(bool on);  // the rewarded videos silence the music while they show

    void ActivateAllController();  // the race start
    engine::Sequence SortRoutine();
    void SortingPlayers();
    void FirstStanding();          // for scene events: the player shown as the winner
    void DeActivateAI() override;  // the player has won: the rivals stop and cry where they stand

    // The level context.
    bool IsBonusLevel() const override { return isBonusLevel; }
    engine::GameObject* KissPointObject() const override;
    engine::Behaviour* GroomBehaviour() const override;
    Controller* Player() const override { return player; }
    const Controller* Leader() const override { return firstPlayer; }
    ItemCollector* Collector() const override { return collector; }
    bool FailShown() const override;
    bool RivalHasWon() const override { return isFinishedAI; }
    void MarkRivalWon() override { isFinishedAI = true; }
    void LevelEnd() override;
    void HideFeverDisplay() override;
    void HideRankingBar() override;
    void SetSpeedMeterMultiplier(int multiplier) override;
    void ShowFatalFall(const std::string& loseText) override;

private:
    engine::Sequence AdDelay();
    std::string LevelName() const;
    void ReportResult(bool complete, int playedLevelIndex);
    void ComputeReward();
    // A result step advances and stores the counters; a second GameEnd in
    // the same scene (a second finish, the interstitial button) must not.
    bool completed_ = false;
    bool failed_ = false;
};

}  // namespace game
