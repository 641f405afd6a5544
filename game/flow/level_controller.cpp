#include "game/flow/level_controller.h"

#include "game/flow/level.h"
#include "game/flow/level_bar.h"
#include "game/flow/level_result.h"
#include "game/flow/ranking_bar.h"
#include "game/flow/rewarding_system.h"
#include "game/flow/show.h"
#include "game/flow/standings.h"
#include "game/persistence/stored_keys.h"
#include "game/pickups/item_collector.h"
#include "game/runners/controller.h"
#include "game/services/config_debug.h"
#include "game/settings/sfx_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"
#include "platform/sdk/analytics.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace game {

std::string LevelController::playerName;
int LevelController::currentLevel = 0;
int LevelController::lastLevel = 0;
int LevelController::currentLevelIndex = 0;
int LevelController::levelIndex = 0;
bool LevelController::loadBonusLevel = false;
bool LevelController::gameRunning = false;
bool LevelController::restarted = false;

engine::Notification<const LevelResult&>& LevelResults() {
    static engine::Notification<const LevelResult&> results;
    return results;
}

void LevelController::ResetLevelValues() {
    playerName.clear();
    currentLevel = lastLevel = currentLevelIndex = levelIndex = 0;
    loadBonusLevel = gameRunning = restarted = false;
}

void LevelController::Awake() { engine::Time::SetTargetFrameRate(-1); }

void LevelController::Start() {
    SfxManager* sfx = SfxManager::Instance();
    if (sfx) sfx->PlayMusic(SfxManager::kStartMusic);
    // The sound player outlives scenes, so its flag makes these once per run.
    if (sfx && !sfx->isMusicPlaying) {
        sfx->isMusicPlaying = true;
        const PlayerConfig& config = ConfigDebug::Current();
        engine::Analytics::LogEvent("ab_experiment_group", "obstacle", engine::JsonValue(config.obstacle));
        engine::Analytics::LogEvent("ab_experiment_group", "fever", engine::JsonValue(config.fever));
    }
    if (isBonusLevel) engine::StoredSettings::Shared().SetInt(StoredKeys::CurrentBonus.name, 1);
    if (playerNameInput) playerNameInput->SetText(playerName);
    if (player) player->controllerName = playerName;
    if (FlagNameText) FlagNameText->SetText(playerName);
    engine::Time::SetTargetFrameRate(60);
    if (currentLevelTxt) currentLevelTxt->SetText(std::to_string(levelIndex));
    if (levelCountTxt) levelCountTxt->SetText("Level " + std::to_string(levelIndex));
}

void LevelController::CompleteLevelSetup() {
    SetShown(feverParent, false);
    levelFailed = false;
    GameEnd();
}

void LevelController::FailLevelSetup() {
    SetShown(feverParent, false);
    levelFailed = true;
    if (rankingBar) SetShown(rankingBar->gameObject(), false);
    GameEnd();
}

void LevelController::GameEnd() {
    if (levelFailed)
        GameOver();
    else
        CompleteLevel();
}

std::string LevelController::LevelName() const { return currentL ? currentL->levelName : std::string(); }

void LevelController::CompleteLevel() {
    if (completed_) return;
    completed_ = true;
    int played = levelIndex;
    if (rewardingSystem) SetShown(rewardingSystem->gameObject(), true);
    SetShown(bg, true);
    gameRunning = false;
    StartSequence(AdDelay());
    SetShown(progressionPanel, false);
    SetShown(levelCompleted, true);
    // The score is the reward display's value before this level's reward is computed.
    engine::Analytics::LogLevelComplete(levelIndex, rewardingSystem ? rewardingSystem->diamondCount : 0.0f);
    ComputeReward();
    levelIndex = levelIndex + 1;
    if (barMain) {
        barMain->ShowLevelBar();
        barMain->LerpNextLevel();
    }
    auto& settings = engine::StoredSettings::Shared();
    std::string eventName;
    int number = 0;
    if (isBonusLevel) {
        settings.SetInt(StoredKeys::CurrentBonus.name, 0);
        loadBonusLevel = false;
        eventName = "bonus_level_completed";
        number = levelIndex;
    } else {
        if (standings) {
            SetShown(standings->gameObject(), true);
            standings->ActivateStandings(1);
        }
        eventName = "level_completed";
        number = currentLevel;
    }
    engine::Analytics::LogEvent(eventName, "Level Number: ", engine::JsonValue(number),
                                "Level Name : ", engine::JsonValue(LevelName()));
    if (!loadBonusLevel) currentLevelIndex = currentLevelIndex + 1;
    settings.SetInt(StoredKeys::LastLevel.name, lastLevel);
    settings.SetInt(StoredKeys::LevelIndex.name, levelIndex);
    settings.SetInt(StoredKeys::CurrentLevelIndex.name, currentLevelIndex);
    ReportResult(true, played);
}

engine::Sequence LevelController::AdDelay() {
    co_await engine::WaitSeconds{1.0f};
    SetShown(claimx3_BTN, true);
}

void LevelController::GameOver() {
    if (failed_) return;
    failed_ = true;
    if (barMain) barMain->ShowLevelBar();
    if (rewardingSystem) SetShown(rewardingSystem->gameObject(), true);
    SetShown(levelFail, true);
    ComputeReward();
    SetShown(bg, true);
    if (rankingBar) SetShown(rankingBar->gameObject(), false);
    SetShown(progressionPanel, false);
    engine::Analytics::LogLevelFailed(levelIndex, LevelName());
    if (standings) standings->ActivateStandings(playerRank);
    ReportResult(false, levelIndex);
}

void LevelController::ComputeReward() {
    // The first reward display in the scene, once its object is shown.
    auto* rewards = engine::FindObjectOfType<RewardingSystem>();
    if (!rewards) return;
    if (collector)
        rewards->CalculateRewarding(collector->veilCount, collector->heelsCount, collector->bouqetCount,
                                    collector->weddingDressCount);
    else
        rewards->CalculateRewarding(0, 0, 0, 0);
}

void LevelController::ReportResult(bool complete, int playedLevelIndex) {
    LevelResult result;
    result.levelIndex = playedLevelIndex;
    // The scene really played: a bonus level is scene 28 while `currentLevel` still names the next level.
    const engine::SceneInfo* played = gameObject()->world()->scenes().activeScene();
    result.scene = played ? played->number : currentLevel;
    result.complete = complete;
    result.at = engine::Time::realtimeAsDouble();
    result.rank = complete ? 1 : playerRank;
    if (rewardingSystem) result.reward = static_cast<int>(rewardingSystem->diamondCount);
    LevelResults().Invoke(result);
}

void LevelController::NextLevel() {
    gameObject()->world()->scenes().LoadScene("Main");
    lastLevel = currentLevel;
}

void LevelController::TryAgain() {
    engine::Analytics::LogLevelRestart(levelIndex, LevelName());
    restarted = true;
    gameObject()->world()->scenes().LoadScene("Main");
}

void LevelController::ShowInterstitial() {
    engine::Debug::Log("Clicked Show Interstitial Button");
    GameEnd();
}

void LevelController::SetEvent(std::function<void()> action, float delay) {
    cEvent = SceneEvent();
    cEvent.AddListener(std::move(action));
    multipleEventHandler = std::make_unique<MultipleEventHandler>();
    multipleEventHandler->_event = cEvent;
    multipleEventHandler->delay = delay;
    StartSequence(multipleEventHandler->Run());
}

void LevelController::MusicMute(bool on) {
    SfxManager* sfx = SfxManager::Instance();
    if (sfx && sfx->musicPlayer) sfx->musicPlayer->mute = !on;
}

}  // namespace game
