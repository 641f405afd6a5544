// The controller of one level scene: prepares the level screen, takes the
// player's result, shows the complete or fail panel, advances and stores the
// level counters, reports the level events and leaves through "Main". Its
// class-level values are the run's place in the level sequence; they outlive
// scenes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/level_context.h"
#include "game/flow/multiple_event_handler.h"
#include "platform/core/color.h"
#include "platform/scene/behaviour.h"
#include "platform/sdk/review.h"

namespace engine {
class Text;
class InputField;
class RewardedVideoRequest;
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
class LimitedOfferPanel;
class LimitedOfferControl;
class GradualUnlockSystem;

// The rewarded videos' placement names, one per reward.
namespace placements {
inline constexpr const char* kX3 = "Currency Multiplier Placement";
inline constexpr const char* kUnlock = "Unlock RV Placement";
inline constexpr const char* kSkip = "Skip Level Placement";
inline constexpr const char* kRewardedItem = "Rewarded Item Placement";
inline constexpr const char* kOffer = "Special Offer Placement";
}  // namespace placements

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
    engine::GameObject* unlockPanel = nullptr;          // hidden when the unlock video pays out
    LimitedOfferPanel* limitedOfferPanel = nullptr;     // handed to the offers at the level start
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

    // The rewarded videos: one request per offer, made at the level start.
    using Request = std::shared_ptr<engine::RewardedVideoRequest>;
    Request x3Request, UnlockRequest, SkipRequest, RewardedItemRequest, RewardedOfferRequest;
    // The review prompt's service and the information it returned, held between request and launch.
    std::shared_ptr<engine::ReviewManager> m_reviewManager;
    std::optional<engine::ReviewInfo> m_ReviewInfo;
    static constexpr int kReviewLevel = 6;
    static constexpr float kReviewDelay = 0.5f;
    // How the shop screen's claim is paid when set (a test's stand-in);
    // otherwise the first UIShopSystem in the scene takes it, and a scene
    // without one says so once.
    std::function<void()> shopClaimVideoSuccess;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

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

    // The rewarded videos: the five requests, the buttons' show operations
    // and the rewards their notifications run.
    void RewardedVideoSetup();
    void MusicEvents(const Request& request);
    void X3RewardAD();      // the complete and fail panels' triple reward
    void SkipLevelAd();     // the fail panel's skip
    void UnlockAd();        // the unlock panel's video
    void RewardedItemAd();  // the shop screen's claim
    void ShowOfferVideo();  // the limited offer's video
    void X3Reward();
    void SkipLevel();
    void UnlockItem();
    void GrantRewardedItem();
    void GrantOffer();
    // The review prompt, on every start of level number 6.
    void CheckReviews();
    engine::Sequence ReviewOperation();
    // The request whose video is on screen (or asked for), if any.
    const Request& VideoOnScreen() const { return showing_; }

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
    // The complete or the fail step has run in this scene.
    bool ResultReached() const { return completed_ || failed_; }
    bool RivalHasWon() const override { return isFinishedAI; }
    void MarkRivalWon() override { isFinishedAI = true; }
    void LevelEnd() override;
    void HideFeverDisplay() override;
    void HideRankingBar() override;
    void SetSpeedMeterMultiplier(int multiplier) override;
    void ShowFatalFall(const std::string& loseText) override;

private:
    engine::Sequence AdDelay();
    // The run's gradual unlocks and limited offers, through the data manager; null without one.
    static GradualUnlockSystem* Unlocks();
    static LimitedOfferControl* Offers();
    std::string LevelName() const;
    void ReportResult(bool complete, int playedLevelIndex);
    void ComputeReward();
    // A result step advances and stores the counters; a second GameEnd in
    // the same scene (a second finish, the interstitial button) must not.
    bool completed_ = false;
    bool failed_ = false;
    // Rewarded videos: the one asked for, whether its reward was given, and
    // whether a reward that leaves the scene was given (no video after it).
    void Show(const Request& request);
    void Granted(const Request& request, void (LevelController::*reward)());
    void SetUpRequest(Request& request, const char* placement, void (LevelController::*reward)());
    void VideoEnded(const Request& request, const char* what);
    Request showing_;
    bool grantedThisShow_ = false;
    bool leaving_ = false;
};

}  // namespace game
