/*
 * Drives a level scene from set-up through its result to the next load. The finish enters through
 * CompleteLevelSetup or FailLevelSetup, which close the fever display, set levelFailed and go
 * through GameEnd to CompleteLevel or GameOver. Both show their panel, compute the reward and then
 * send a LevelResult to the listeners, but only completion advances and stores the counters. The
 * static references carry the level values across scene loads, while OnDestroy detaches the
 * longer-lived systems and video requests from this scene.
 */
#include "game/flow/level_controller.h"

#include "game/common/level_result.h"
#include "game/common/run_state.h"
#include "game/common/show.h"
#include "game/finale/groom.h"
#include "game/flow/level.h"
#include "game/flow/level_bar.h"
#include "game/flow/limited_offer_control.h"
#include "game/flow/ranking_bar.h"
#include "game/flow/rewarding_system.h"
#include "game/flow/standings.h"
#include "game/persistence/data_manager.h"
#include "game/persistence/stored_keys.h"
#include "game/pickups/fever_controller.h"
#include "game/pickups/item_collector.h"
#include "game/runners/controller.h"
#include "game/services/config_debug.h"
#include "game/shop/gradual_unlock_system.h"
#include "game/settings/sfx_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/saturating.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/rewarded_video_request.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace game {

// Each reference is bound once, during static initialisation, so a reset must change the run
// state's fields in place; replacing the object would leave these pointing at the old one.
std::string& LevelController::playerName = RunState::Current().level.playerName;
int& LevelController::currentLevel = RunState::Current().level.currentLevel;
int& LevelController::lastLevel = RunState::Current().level.lastLevel;
int& LevelController::currentLevelIndex = RunState::Current().level.currentLevelIndex;
int& LevelController::levelIndex = RunState::Current().level.levelIndex;
bool& LevelController::loadBonusLevel = RunState::Current().level.loadBonusLevel;
bool& LevelController::gameRunning = RunState::Current().level.gameRunning;
bool& LevelController::restarted = RunState::Current().level.restarted;

void LevelController::Awake() { engine::Time::SetTargetFrameRate(-1); }

void LevelController::Start() {
    SfxManager* sfx = SfxManager::Instance();
    if (sfx) sfx->PlayMusic(SfxManager::kStartMusic);
    if (levelIndex == kReviewLevel) CheckReviews();
    // The sound player outlives scenes, so its flag makes these once per run.
    if (sfx && !sfx->isMusicPlaying) {
        sfx->isMusicPlaying = true;
        const PlayerConfig& config = ConfigDebug::Current();
        engine::Analytics::LogEvent("ab_experiment_group", "obstacle", engine::JsonValue(config.obstacle));
        engine::Analytics::LogEvent("ab_experiment_group", "fever", engine::JsonValue(config.fever));
    }
    // CompleteLevel writes this back to 0. Leaving or failing a bonus level does not, so the
    // stored mark stays at 1.
    if (isBonusLevel) engine::StoredSettings::Shared().SetInt(StoredKeys::CurrentBonus.name, 1);
    if (playerNameInput) playerNameInput->SetText(playerName);
    ShowPlayerName(playerName);
    RewardedVideoSetup();
    engine::Time::SetTargetFrameRate(60);
    if (currentLevelTxt) currentLevelTxt->SetText(std::to_string(levelIndex));
    if (levelCountTxt) levelCountTxt->SetText("Level " + std::to_string(levelIndex));
    // The unlock check runs even without a reward display; the displays then keep their default
    // values.
    if (GradualUnlockSystem* unlocks = Unlocks()) {
        UnlockDisplays displays;
        if (rewardingSystem) {
            displays.unlockedImage = rewardingSystem->unlockedImage;
            displays.unlockedImageSilhouette = rewardingSystem->unlockedImageSilhouette;
            displays.unlockedItemPanel = rewardingSystem->unlockedItemPanel;
        }
        unlocks->CheckLevel(levelIndex, displays);
    }
    if (LimitedOfferControl* offers = Offers()) {
        // The offers object outlives scenes, so this scene's panel has to be in place before
        // CheckOffer runs.
        offers->limitedOfferPanel = limitedOfferPanel;
        offers->CheckOffer(levelIndex);
    }
}

void LevelController::OnDestroy() {
    // The long-lived unlocks and offers must not reach into this scene's
    // panels once it is gone, and a video cut short by leaving must not keep
    // the music muted.
    if (GradualUnlockSystem* unlocks = Unlocks()) unlocks->ReleaseScene();
    // The panel comparison matters if another scene's controller has already handed over its own
    // panel: that one must not be released from here.
    if (LimitedOfferControl* offers = Offers(); offers && offers->limitedOfferPanel == limitedOfferPanel)
        offers->ReleaseScene();
    // A set showing_ means a video still holds the music muted; passing true turns the music back
    // on.
    if (showing_) MusicMute(true);
    showing_.reset();
    // Their listeners call into this controller: nothing may hear them now.
    for (Request* r : {&x3Request, &UnlockRequest, &SkipRequest, &RewardedItemRequest, &RewardedOfferRequest}) {
        // Requests are shared pointers, so dropping ours may not destroy them. Clearing the
        // listener lists first ensures that a surviving request holds no call into this destroyed
        // controller.
        if (!*r) continue;
        (*r)->displayed.Clear();
        (*r)->clicked.Clear();
        (*r)->hidden.Clear();
        (*r)->failedToDisplay.Clear();
        (*r)->rewardReceived.Clear();
        r->reset();
    }
}

GradualUnlockSystem* LevelController::Unlocks() {
    return DataManager::Instance() ? DataManager::Instance()->unlockedSystem : nullptr;
}

LimitedOfferControl* LevelController::Offers() {
    return DataManager::Instance() ? DataManager::Instance()->limitedOfferControl : nullptr;
}

void LevelController::CompleteLevelSetup() {
    if (feverController) {
        feverController->FeverFinish();
        SetShown(feverController->itemContainer, false);
        SetShown(feverController->feverImg, false);
    }
    SetShown(feverParent, false);
    // Must be set before GameEnd, which picks the complete or the fail step from this flag alone.
    levelFailed = false;
    GameEnd();
}

// Has to come before the result step to count in it. The flag tells a throw scored at 1 from the
// default multiplier of 1, and ReportResult fills in the throw score only when it is set.
void LevelController::SetSpeedMeterMultiplier(int multiplier) {
    speedMeterMultiplier = multiplier;
    speedMeterTapped = true;
}

void LevelController::FailLevelSetup() {
    if (feverController) feverController->FeverFinish();
    SetShown(feverParent, false);
    if (feverController) SetShown(feverController->itemContainer, false);
    levelFailed = true;
    if (rankingBar) SetShown(rankingBar->gameObject(), false);
    if (feverController) SetShown(feverController->feverImg, false);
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
    // A repeated call would pay the reward and advance the counters again, so everything below
    // runs at most once per scene.
    if (completed_) return;
    completed_ = true;
    // The reward, the bonus flag and the level counters are one batch: a
    // kill halfway must not pay a level it does not record, nor store the
    // level number without the level's place in the sequence.
    engine::StoredSettings::Batch batch(engine::StoredSettings::Shared());
    // Kept because levelIndex advances below: after winning level 7 the counter reads 8, but the
    // result must still report 7.
    int played = levelIndex;
    // Shown ahead of ComputeReward, which looks the display up in the scene rather than using this
    // pointer.
    if (rewardingSystem) SetShown(rewardingSystem->gameObject(), true);
    SetShown(bg, true);
    gameRunning = false;
    StartSequence(AdDelay());
    if (GradualUnlockSystem* unlocks = Unlocks()) unlocks->EndLevel();
    if (LimitedOfferControl* offers = Offers()) offers->ViewOffer();
    SetShown(progressionPanel, false);
    SetShown(levelCompleted, true);
    // The score is the reward display's value before this level's reward is computed.
    engine::Analytics::LogLevelComplete(levelIndex, rewardingSystem ? rewardingSystem->diamondCount : 0.0f);
    ComputeReward();
    levelIndex = engine::SaturatingAdd(levelIndex, 1);
    // Must run before loadBonusLevel is read or cleared below, because LerpNextLevel may set it.
    if (barMain) {
        barMain->ShowLevelBar();
        barMain->LerpNextLevel();
    }
    auto& settings = engine::StoredSettings::Shared();
    std::string eventName;
    int number = 0;
    if (isBonusLevel) {
        settings.SetInt(StoredKeys::CurrentBonus.name, 0);
        // Cleared after the bar's step, since a bonus level played in slot 4 makes LerpNextLevel
        // set the flag again. Clearing it earlier would make another bonus level due.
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
    // The place in the sequence waits while a bonus level is due. Winning level 4 in the bonus
    // variant raises levelIndex to 5 but leaves this counter alone; finishing the bonus level then
    // raises both.
    if (!loadBonusLevel) currentLevelIndex = engine::SaturatingAdd(currentLevelIndex, 1);
    settings.SetInt(StoredKeys::LastLevel.name, lastLevel);
    settings.SetInt(StoredKeys::LevelIndex.name, levelIndex);
    settings.SetInt(StoredKeys::CurrentLevelIndex.name, currentLevelIndex);
    // Comes last so that listeners see the computed reward, the advanced counters and the current
    // unlock and offer.
    ReportResult(true, played);
}

engine::Sequence LevelController::AdDelay() {
    // The reward count-up fits inside this wait: 0.1 s delay, 0.5 s counting and 0.35 s into the
    // wallet make 0.95 s. Shortening it would bring the button up while the numbers still move.
    co_await engine::WaitSeconds{1.0f};
    SetShown(claimx3_BTN, true);
}

// Leaves levelIndex and currentLevelIndex as they are, so a retry plays the same level number. A
// failed level still goes through ComputeReward.
void LevelController::GameOver() {
    if (failed_) return;
    failed_ = true;
    engine::StoredSettings::Batch batch(engine::StoredSettings::Shared());  // the fail step's writes, together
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
    // Without a collector the reward is still calculated, with zero items, so the display does not
    // keep an earlier value.
    if (collector)
        rewards->CalculateRewarding(collector->veilCount, collector->heelsCount, collector->bouqetCount,
                                    collector->weddingDressCount);
    else
        rewards->CalculateRewarding(0, 0, 0, 0);
}

// Call it after ComputeReward, because the reward is read back from the display. The played level
// is passed in, as levelIndex may already have moved on.
void LevelController::ReportResult(bool complete, int playedLevelIndex) {
    LevelResult result;
    result.levelIndex = playedLevelIndex;
    // The scene really played: a bonus level is scene 28 while `currentLevel` still names the next level.
    const engine::SceneInfo* played = gameObject()->world()->scenes().activeScene();
    result.scene = played ? played->number : currentLevel;
    result.complete = complete;
    result.at = engine::Time::realtimeAsDouble();
    // playerRank starts at 4 and is not updated by the complete step, so a win is reported as 1
    // outright.
    result.rank = complete ? 1 : playerRank;
    if (rewardingSystem) {
        // The cast drops any fraction: 12.9 diamonds are reported as 12.
        result.reward = static_cast<int>(rewardingSystem->diamondCount);
        result.boost = rewardingSystem->boostPercentage;
    }
    if (collector) {
        result.veils = collector->veilCount;
        result.dresses = collector->weddingDressCount;
        result.bouquets = collector->bouqetCount;
        result.heels = collector->heelsCount;
    }
    result.feverRan = feverController && feverController->feverRan;
    if (speedMeterTapped) result.throwScore = speedMeterMultiplier;
    if (GradualUnlockSystem* unlocks = Unlocks(); unlocks && unlocks->currentUnlockedItem) {
        const UnlockedItem& item = *unlocks->currentUnlockedItem;
        result.unlock = LevelResult::Unlock{item.itemName, item.percentage, item.unlocked};
    }
    // Offers are put on view only by the complete step, so a failed level reports none.
    if (LimitedOfferControl* offers = Offers(); complete && offers && offers->currentLimitedOffer)
        result.offer = offers->currentLimitedOffer->offerName;
    result.playerName = player ? player->controllerName : playerName;
    // Rivals are listed in the order the last sort left them; empty entries and the player are
    // skipped.
    for (const Controller* c : controllers)
        if (c && c != player) result.rivalNames.push_back(c->controllerName);
    LevelResults().Invoke(result);
}

void LevelController::NextLevel() {
    gameObject()->world()->scenes().LoadScene("Main");
    // Changes the run's value only; the stored copy follows when a later CompleteLevel writes it.
    lastLevel = currentLevel;
}

void LevelController::TryAgain() {
    engine::Analytics::LogLevelRestart(levelIndex, LevelName());
    // Marks the coming load as a retry; the level counters stay untouched.
    restarted = true;
    gameObject()->world()->scenes().LoadScene("Main");
}

void LevelController::ShowInterstitial() {
    engine::Debug::Log("Clicked Show Interstitial Button");
    // Once the matching result has been shown, the completed_ or failed_ guard turns this into no
    // action.
    GameEnd();
}

void LevelController::SetEvent(std::function<void()> action, float delay) {
    cEvent = SceneEvent();
    // The listener goes in before the event is handed to the handler, and the event and delay
    // before Run, so the sequence starts with everything in place.
    cEvent.AddListener(std::move(action));
    multipleEventHandler = std::make_unique<MultipleEventHandler>();
    multipleEventHandler->_event = cEvent;
    multipleEventHandler->delay = delay;
    // The handler's sequence runs on the level controller, which owns it.
    StartSequence(multipleEventHandler->Run());
}

// Null when the scene has no level record, so callers must check; GroomBehaviour follows the same
// rule.
engine::GameObject* LevelController::KissPointObject() const { return currentL ? currentL->kissPoint : nullptr; }

engine::Behaviour* LevelController::GroomBehaviour() const { return currentL ? currentL->groom : nullptr; }

bool LevelController::FailShown() const { return levelFail && levelFail->activeSelf(); }

// Stops the race through the level record and schedules its end events, but shows no panel and
// records no result; that is GameEnd's part. Without a record it does nothing, and the running
// flag stays set until CompleteLevel clears it.
void LevelController::LevelEnd() {
    if (currentL) currentL->LevelEnd();
}

void LevelController::HideFeverDisplay() { SetShown(feverParent, false); }

void LevelController::HideRankingBar() {
    if (rankingBar) SetShown(rankingBar->gameObject(), false);
}

// Prepares the fail text only; the failure itself is still recorded through FailLevelSetup.
void LevelController::ShowFatalFall(const std::string& loseText) {
    if (loseTxt) loseTxt->SetText(loseText);
    if (standings) SetShown(standings->gameObject(), false);
}

// The argument says whether music is heard, not whether it is muted: false silences it and true
// restores it.
void LevelController::MusicMute(bool on) {
    SfxManager* sfx = SfxManager::Instance();
    if (sfx && sfx->musicPlayer) sfx->musicPlayer->mute = !on;
}

}  // namespace game
