// The level controller's rewarded videos and the review prompt: the five
// requests made at the level start, the buttons that show them, the music
// muted while one is on screen, and the rewards their notifications run.
#include <cmath>

#include "game/common/run_state.h"
#include "game/flow/level_controller.h"
#include "game/flow/limited_offer_control.h"
#include "game/flow/rewarding_system.h"
#include "game/persistence/stored_keys.h"
#include "game/shop/gradual_unlock_system.h"
#include "game/shop/ui_shop_system.h"
#include "platform/core/debug.h"
#include "platform/core/saturating.h"
#include "platform/scene/world.h"
#include "platform/sdk/advertising.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/rewarded_video_request.h"
#include "platform/storage/stored_settings.h"

namespace game {

// Pairs each request with its placement and with the member function that pays its reward. A new
// kind of video needs a line here and a public method that passes its request to Show; everything
// between the two is shared.
void LevelController::RewardedVideoSetup() {
    SetUpRequest(x3Request, placements::kX3, &LevelController::X3Reward);
    SetUpRequest(UnlockRequest, placements::kUnlock, &LevelController::UnlockItem);
    SetUpRequest(SkipRequest, placements::kSkip, &LevelController::SkipLevel);
    SetUpRequest(RewardedItemRequest, placements::kRewardedItem, &LevelController::GrantRewardedItem);
    SetUpRequest(RewardedOfferRequest, placements::kOffer, &LevelController::GrantOffer);
}

// Builds a fresh request and wires every notification before the placement and level are set. The
// reward is a pointer to a member function, so the payout always passes through Granted and its
// checks instead of being called by a listener directly.
void LevelController::SetUpRequest(Request& request, const char* placement, void (LevelController::*reward)()) {
    request = engine::RewardedVideoRequest::Create();
    MusicEvents(request);
    // The listeners hold the request weakly: it holds them.
    std::weak_ptr<engine::RewardedVideoRequest> weak = request;
    request->displayed.Add([](const std::string& id) {
        engine::Debug::Log("Displayed Rewarded Ad :: Ad Unit ID = " + id);
    });
    request->clicked.Add([](const std::string& id) { engine::Debug::Log("Clicked Rewarded Ad :: Ad Unit ID = " + id); });
    request->hidden.Add([](const std::string& id) { engine::Debug::Log("Closed Rewarded Ad :: Ad Unit ID = " + id); });
    request->failedToDisplay.Add([](const std::string& id, int) {
        engine::Debug::Log("Failed To Display Rewarded Ad :: Ad Unit ID = " + id + "Level: " +
                           std::to_string(levelIndex));
    });
    // The reward function travels in the capture, while the request itself is locked only for the
    // length of the call. If the request is already gone, the notification is dropped.
    request->rewardReceived.Add([this, weak, reward](const std::string&, const std::string&, int) {
        if (auto r = weak.lock()) Granted(r, reward);
    });
    // What became of the show, for whoever watches the run; it also ends
    // the show for the once-per-show rule.
    request->displayed.Add([this, weak](const std::string&) {
        // Only the request recorded by Show is announced as shown; a display notification from any
        // other request still reaches the log but not the event's listeners.
        if (auto r = weak.lock(); r && r == showing_) VideoEvents().Invoke({r->placement(), "shown"});
    });
    request->failedToDisplay.Add([this, weak](const std::string&, int) {
        if (auto r = weak.lock()) VideoEnded(r, "failed");
    });
    // A video closed after its reward passes no word, because "granted" was already sent; one
    // closed early reports "closed". Either way the show ends here, so a reward notification that
    // arrives after this one no longer matches showing_ and is refused.
    request->hidden.Add([this, weak](const std::string&) {
        if (auto r = weak.lock()) VideoEnded(r, grantedThisShow_ ? nullptr : "closed");
    });
    request->EnableAnalytics();
    request->SetPlacement(placement);
    request->SetLevel(levelIndex);
}

void LevelController::MusicEvents(const Request& request) {
    request->displayed.Add([this](const std::string&) { MusicMute(false); });
    request->failedToDisplay.Add([this](const std::string&, int) { MusicMute(true); });
    request->hidden.Add([this](const std::string&) { MusicMute(true); });
}

// Ends the current show and so lets Show accept the next video. A null what ends it silently.
// Notifications for a request other than showing_ change nothing, so a late one cannot end another
// video's show.
void LevelController::VideoEnded(const Request& request, const char* what) {
    if (request != showing_) return;
    if (what) VideoEvents().Invoke({request->placement(), what});
    showing_.reset();
}

// A reward is given for the video on screen only, once per show: a
// notification for another request, or a second one for the same show,
// grants nothing.
void LevelController::Granted(const Request& request, void (LevelController::*reward)()) {
    if (request != showing_ || grantedThisShow_) {
        engine::Debug::Log("Rewarded video: a reward for " + request->placement() +
                           (request != showing_ ? ", which is not the video on screen" : " given already") +
                           "; nothing granted");
        return;
    }
    // Set before the reward runs, so a second notification arriving from inside the reward is
    // refused too. showing_ stays set until the video is hidden or fails, which keeps Show closed
    // to other videos meanwhile.
    grantedThisShow_ = true;
    VideoEvents().Invoke({request->placement(), "granted"});
    (this->*reward)();
}

// The single gate for all the buttons. It refuses while a reward is already taking the player out
// of the level, and while another video is still open, because one showing_ and one
// grantedThisShow_ serve all five requests.
void LevelController::Show(const Request& request) {
    if (!request) return;  // before the level start made them
    if (leaving_) {
        engine::Debug::Log("Rewarded video: the level is being left; no video for " + request->placement());
        return;
    }
    if (showing_) {
        engine::Debug::Log("Rewarded video: " + showing_->placement() + " is on screen; no video for " +
                           request->placement());
        return;
    }
    // Replaces the level given in SetUpRequest: with levelIndex at 8 the request now carries 7.
    request->SetLevel(levelIndex - 1);
    // Both fields must be in place before the video is asked for, since the listeners compare
    // against them even if a notification comes during the call. The shared pointer also keeps the
    // request alive for the whole show.
    showing_ = request;
    grantedThisShow_ = false;
    engine::Advertising::ShowRewardedVideo(request, -1);
}

void LevelController::X3RewardAD() { Show(x3Request); }
void LevelController::UnlockAd() { Show(UnlockRequest); }
void LevelController::SkipLevelAd() { Show(SkipRequest); }
void LevelController::RewardedItemAd() { Show(RewardedItemRequest); }
void LevelController::ShowOfferVideo() { Show(RewardedOfferRequest); }

void LevelController::X3Reward() {
    auto& settings = engine::StoredSettings::Shared();
    // Doubling comes before truncation, so a fraction can still count: 12.5 diamonds add 25, not
    // 24. With 100 stored, the total becomes 125. Without a rewarding system nothing is added, but
    // the level is still left.
    float reward = rewardingSystem ? rewardingSystem->diamondCount : 0.0f;
    // The reward itself was stored when the level ended: twice more makes three.
    double twice = std::trunc(2.0 * static_cast<double>(reward));
    // The clamp keeps the double within what int64_t can hold, as converting a value outside that
    // range is undefined.
    settings.SetInt(StoredKeys::DiamondCount.name,
                    engine::SaturatingAdd(StoredKeys::Read(settings, StoredKeys::DiamondCount),
                                          static_cast<int64_t>(std::clamp(twice, -4.0e9, 4.0e9))));
    engine::Analytics::LogRewardedVideoRewardReceived("X3 Mult ", levelIndex - 1);
    // Set before NextLevel so that no further video can be started on a level that is on its way
    // out.
    leaving_ = true;
    NextLevel();
}

void LevelController::SkipLevel() {
    // Both reports go out before the counters move, so they name the level that was skipped and
    // not the one that follows it.
    engine::Analytics::LogRewardedVideoRewardReceived("RV Skip ", levelIndex);
    engine::Analytics::LogLevelSkipped(levelIndex);
    {
        // The skip's counters are one batch: a kill halfway must not store
        // the level number without the level's place in the sequence.
        auto& settings = engine::StoredSettings::Shared();
        engine::StoredSettings::Batch batch(settings);
        settings.SetInt(StoredKeys::LastLevel.name, lastLevel);
        // The two counters rise together but serve different ends: currentLevelIndex picks the
        // scene and is set back to 9 by MainController::Start once it passes the number of levels,
        // while levelIndex is left alone there and goes on rising.
        levelIndex = engine::SaturatingAdd(levelIndex, 1);
        currentLevelIndex = engine::SaturatingAdd(currentLevelIndex, 1);
        settings.SetInt(StoredKeys::LevelIndex.name, levelIndex);
        settings.SetInt(StoredKeys::CurrentLevelIndex.name, currentLevelIndex);
    }
    leaving_ = true;
    NextLevel();
}

void LevelController::UnlockItem() {
    GradualUnlockSystem* unlocks = Unlocks();
    // A missing unlock system leaves the item name blank in the report; the panel is hidden all
    // the same.
    engine::Analytics::LogRewardedVideoRewardReceived("Unlock RV: " + (unlocks ? unlocks->prevItem : std::string()),
                                                      levelIndex - 1);
    if (unlockPanel) unlockPanel->SetActive(false);
}

void LevelController::GrantRewardedItem() {
    // A callback that has been set takes the whole reward and the scene is not searched, so the
    // item is claimed through one route only.
    if (shopClaimVideoSuccess) {
        shopClaimVideoSuccess();
        return;
    }
    if (auto* shop = engine::FindObjectOfType<UIShopSystem>()) {
        shop->ClaimVideoSuccess();
        return;
    }
    SayOnce("Rewarded video: no UIShopSystem in the scene takes the shop item's reward");
}

// Only finds the receiver; whether an offer is still open to be granted is decided in
// SuccessOffer.
void LevelController::GrantOffer() {
    LimitedOfferControl* offers = Offers();
    if (!offers) {
        SayOnce("Rewarded video: no LimitedOfferControl takes the offer's reward");
        return;
    }
    offers->SuccessOffer();
}

void LevelController::CheckReviews() {
    m_reviewManager = std::make_shared<engine::ReviewManager>();
    StartSequence(ReviewOperation());
}

engine::Sequence LevelController::ReviewOperation() {
    co_await engine::WaitSeconds{kReviewDelay};
    // Read after the delay, so a later CheckReviews call within it is honoured. The local copy
    // then keeps this manager alive across the waits below, even if the member is replaced.
    std::shared_ptr<engine::ReviewManager> manager = m_reviewManager;
    auto request = manager->RequestReviewFlow();
    while (!request->isDone()) co_await engine::NextFrame{};
    // A failed or empty request ends the sequence quietly, and no prompt is launched. The level's
    // flow does not depend on the outcome.
    if (request->error() != engine::ReviewErrorCode::NoError || !request->result()) co_return;
    m_ReviewInfo = *request->result();
    auto launch = manager->LaunchReviewFlow(*m_ReviewInfo);
    while (!launch->isDone()) co_await engine::NextFrame{};
    m_ReviewInfo.reset();
}

}  // namespace game
