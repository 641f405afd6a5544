// The five rewarded videos of a level scene through the local advertising
// service: what each pays when the video fills, fails or is closed early,
// the once-per-show rule, the music muted while a video shows, the byte-exact
// debug lines and the review prompt of level 6.
#include <functional>

#include "game/flow/limited_offer_control.h"
#include "game/flow/rewarding_system.h"
#include "game/persistence/data_manager.h"
#include "game/settings/sfx_manager.h"
#include "game/shop/gradual_unlock_system.h"
#include "game/shop/shop_content.h"
#include "game/shop/shop_system.h"
#include "game/shop/ui_shop_system.h"
#include "platform/audio/audio_source.h"
#include "platform/sdk/advertising.h"
#include "platform/sdk/rewarded_video_request.h"
#include "platform/sdk/sdk_services.h"
#include "tests/game/level_fixture.h"
#include "tests/game/persistence/save_fixture.h"

using namespace game;
using namespace game::testing;
using LC = LevelController;
using engine::AdMode;

namespace {

const std::string kAdUnit = engine::Advertising::kAdUnitId;

// Enter sets up the advertising service, the shop content and the level numbers, then loads the
// scene. Tests press buttons through lc(), let time run with Frames or Seconds, and judge the
// result from stored settings, visible objects and log lines. Restart separates the cases of a
// table, so nothing stored by one case counts in the next.
struct RewardedVideoTest : GameTest {
    LevelScene scene;
    std::unique_ptr<engine::SdkServices> sdk;

    // Runs before the base fixture is torn down, so the world is still there to give up the
    // module.
    ~RewardedVideoTest() override { DropServices(); }
    void DropServices() {
        // The world was given a plain pointer to the services, so they are taken out of it before
        // they are destroyed.
        if (sdk) world.RemoveModule(sdk.get());
        sdk.reset();
    }
    // The app started again from nothing (the stored settings too).
    void Restart() {
        // With the services gone, the next Enter builds new ones in its own mode.
        DropServices();
        ResetRunState();
    }

    // A level scene entered as the loading scene would leave it, with the
    // advertising service answering every show the way `mode` says.
    void Enter(int levelIndex, AdMode mode, ShopContent content = {}) {
        // Built once per run; a further Enter without a Restart keeps these services and only
        // changes the mode below.
        if (!sdk) {
            engine::SdkOptions options;
            options.ads = mode;
            sdk = std::make_unique<engine::SdkServices>(options);
            world.AddModule(sdk.get());
        }
        engine::Advertising::SetMode(mode);
        SetShopContent(std::move(content));
        // The level counts as the current one with the level before it as the last: entering 3
        // gives lastLevel 2.
        LC::levelIndex = levelIndex;
        LC::currentLevelIndex = LC::currentLevel = levelIndex;
        LC::lastLevel = levelIndex - 1;
        LevelFile file = TestLevel();
        // An empty scene stands at index 0, so a test can tell that the level was left by finding
        // 0 active.
        world.scenes().Register(0, "Main", [] {});
        // The file is captured by value because the builder can run again after Enter has
        // returned, as in the retry of level 6. Each run replaces scene, so lc() then gives the
        // new controller.
        world.scenes().Register(levelIndex, "Level", [this, file] { scene = BuildLevelScene(file); });
        world.scenes().LoadScene(levelIndex);
        Frames(2);
    }
    LevelController* lc() { return scene.screen.levelController; }
    int ActiveScene() { return game::testing::ActiveScene(world); }
    // The first object of that name that is not destroyed decides. An inactive parent counts as
    // hidden, and so does a name that is not found.
    bool Shown(const std::string& name) {
        for (const auto& o : world.objects())
            if (o->name == name && !o->destroyed()) return o->activeInHierarchy();
        return false;
    }
    engine::AudioSource* Music() { return SfxManager::Instance()->musicPlayer; }
    // The default of -1 tells a key that was never written from a stored 0.
    static int Stored(const char* key, int fallback = -1) {
        return engine::StoredSettings::Shared().GetInt(key, fallback);
    }
    // The analytics lines of one kind, in order.
    static std::vector<engine::JsonValue> Analytics(const std::string& kind) {
        std::vector<engine::JsonValue> out;
        for (const std::string& line : engine::EventLog::Lines()) {
            auto v = engine::JsonValue::Parse(line);
            // Skips lines that are not JSON and lines of other services, since they share one log.
            if (!v || !v->Find("sdk") || v->Find("sdk")->stringValue() != "analytics") continue;
            const engine::JsonValue* k = v->Find("kind");
            const engine::JsonValue* action = v->Find("action");
            // The name may stand under either field. A line that matches in both is still added
            // once.
            if ((k && k->stringValue() == kind) || (action && action->stringValue() == kind)) out.push_back(*v);
        }
        return out;
    }
    // Compares whole lines, so the expected text must match to the last character.
    int LogCount(const std::string& line) const {
        int n = 0;
        for (const std::string& l : LogLines()) n += l == line;
        return n;
    }
};

// A small shop with one unlock window and one offer at level 3.
ShopContent Content() {
    ShopContent c;
    c.shop.items = SmallCatalogue();
    c.shop.defaultSkinTone = "Light";
    c.shop.defaultWeddingDress = "Gown";
    c.shop.defaultHair = "Long";
    c.unlocks = {Unlock("Tiara", 3, 3)};
    OfferContent offer;
    offer.offerName = "Bob And Mini";
    offer.offerDescription = "Two looks";
    offer.level = 3;
    // Plain catalogue names, so both must exist in SmallCatalogue.
    offer.shopItems = {"Bob", "Mini"};
    c.offers = {offer};
    return c;
}

// Runs six rewards in three modes, 18 runs in all. Each row knows how to start its video and how
// to see its reward, and the reward must be there exactly when the video fills. A video closed
// early counts as unpaid, like one that never filled.
TEST_F(RewardedVideoTest, EachRewardPaysOnlyWhenItsVideoFills) {
    struct Reward {
        const char* name;
        bool failPanel;                                // the level is lost first
        std::function<void(RewardedVideoTest&)> show;  // presses the video's button
        std::function<bool(RewardedVideoTest&)> paid;  // the reward is there
    };
    // A completed level pays 40 diamonds and a lost one 20. The video adds twice that, so the
    // stored totals become 120 and 60.
    const std::vector<Reward> rewards = {
        {"x3", false, [](RewardedVideoTest& t) { t.lc()->X3RewardAD(); },
         [](RewardedVideoTest&) { return Stored("diamondCount") == 3 * 40; }},
        {"x3 after a loss", true, [](RewardedVideoTest& t) { t.lc()->X3RewardAD(); },
         [](RewardedVideoTest&) { return Stored("diamondCount") == 3 * 20; }},
        {"skip", true, [](RewardedVideoTest& t) { t.lc()->SkipLevelAd(); },
         [](RewardedVideoTest&) { return LC::levelIndex == 4 && Stored("LevelIndex") == 4; }},
        {"unlock", false,
         [](RewardedVideoTest& t) {
             // Payment is seen by the panel going away, so the panel must be up first or the row
             // would pass without a video.
             EXPECT_TRUE(t.Shown("UnlockPanel")) << "the one-level window unlocked at once";
             t.lc()->UnlockAd();
         },
         [](RewardedVideoTest& t) { return !t.Shown("UnlockPanel"); }},
        {"offer", false, [](RewardedVideoTest& t) { t.lc()->ShowOfferVideo(); },
         [](RewardedVideoTest& t) {
             // A paid offer needs all three: the item owned, the offer's key stored and the panel
             // closed.
             ShopItem* bob = DataManager::Instance()->shopSystem->FindByName("Bob");
             return bob->isBought && Stored("Bob And Mini") == 1 && !t.Shown("LimitedOfferPanel");
         }},
        {"shop item", false, [](RewardedVideoTest& t) { t.lc()->RewardedItemAd(); },
         [](RewardedVideoTest& t) { return t.Shown("ClaimedMarker"); }},
    };
    for (AdMode mode : {AdMode::Fill, AdMode::NoFill, AdMode::Close}) {
        for (const Reward& r : rewards) {
            SCOPED_TRACE(std::string(r.name) + " mode " + std::to_string(static_cast<int>(mode)));
            Restart();
            Enter(3, mode, Content());
            // Turns the shop's success callback into a visible object, so this row can be checked
            // with Shown like the panels.
            engine::GameObject* marker = world.CreateObject("ClaimedMarker");
            marker->SetActive(false);
            lc()->shopClaimVideoSuccess = [marker] { marker->SetActive(true); };
            if (r.failPanel)
                lc()->FailLevelSetup();
            else
                lc()->CompleteLevelSetup();
            Seconds(3);  // the claim button after 1 s, the unlock panel once its picture has filled
            // Taken before the press, because whether the offer panel is up depends on how the
            // level ended.
            const bool panelWasShown = Shown("LimitedOfferPanel");
            const int diamondsBefore = Stored("diamondCount");
            r.show(*this);
            Seconds(1.5);
            const bool fills = mode == AdMode::Fill;
            EXPECT_EQ(r.paid(*this), fills);
            if (!fills) {
                EXPECT_EQ(Stored("diamondCount"), diamondsBefore);
                // Completing the level has already moved the index from 3 to 4 before the video,
                // while a loss leaves it at 3. An unpaid video must not move it further.
                EXPECT_EQ(LC::levelIndex, r.failPanel ? 3 : 4) << "nothing advanced";
                EXPECT_EQ(Shown("LimitedOfferPanel"), panelWasShown) << "the panel stays as it was";
                EXPECT_EQ(ActiveScene(), 3) << "the player stays on the panel";
            }
            EXPECT_FALSE(Music()->mute) << "the music plays again after the video";
        }
    }
}

TEST_F(RewardedVideoTest, TheTripleRewardAddsTwiceTheRewardTruncated) {
    struct Case {
        float reward;
        int stored, after;
    };
    // The doubling comes before the truncation: 10.75 gives 21.5, cut to 21, so 100 becomes 121.
    // Truncating first would add just 20. A reward of zero leaves the 7 as it was.
    for (Case c : {Case{46, 46, 46 + 92}, Case{10.75f, 100, 100 + 21}, Case{0, 7, 7}}) {
        Restart();
        Enter(2, AdMode::Fill);
        lc()->CompleteLevelSetup();
        // Set after the completion, so that the case's numbers replace the reward and the stored
        // total the completion left.
        lc()->rewardingSystem->diamondCount = c.reward;
        engine::StoredSettings::Shared().SetInt("diamondCount", c.stored);
        lc()->X3RewardAD();
        Seconds(1);
        EXPECT_EQ(Stored("diamondCount"), c.after) << c.reward;
        auto paid = Analytics("rv_reward");
        ASSERT_EQ(paid.size(), 1u);
        // The trailing space is part of the expected placement.
        EXPECT_EQ(paid[0].Find("placement")->stringValue(), "X3 Mult ");
        // The completion has moved the index on by now, yet the report must still name level 2.
        EXPECT_EQ(paid[0].Find("level")->intValue(), 2) << "the level just played";
        Frames(2);
        EXPECT_EQ(ActiveScene(), 0) << "the next level goes through the loading scene";
    }
}

TEST_F(RewardedVideoTest, ASkipAdvancesTheLevelOnceInOneBatch) {
    Enter(12, AdMode::Fill);
    LC::lastLevel = 11;
    lc()->FailLevelSetup();
    // Right after the reward, while the scene is still there: a second
    // notification for the same show, one for a request that was not shown,
    // and a new video once the level is being left, each grant nothing.
    LevelController* controller = lc();
    // Stops the listener from calling itself without end, since the first Invoke below raises the
    // very event it listens to.
    bool once = false;
    // Added after the scene has started, so the controller has already handled the reward when
    // this runs.
    lc()->SkipRequest->rewardReceived.Add([&, controller](const std::string&, const std::string&, int) {
        if (once) return;
        once = true;
        controller->SkipRequest->rewardReceived.Invoke(kAdUnit, "reward", 1);
        controller->x3Request->rewardReceived.Invoke(kAdUnit, "reward", 1);
        controller->SkipLevelAd();
    });
    lc()->SkipLevelAd();
    Seconds(1);
    EXPECT_TRUE(once);
    // One step from 12. A second grant would show here as 14.
    EXPECT_EQ(LC::levelIndex, 13);
    EXPECT_EQ(LC::currentLevelIndex, 13);
    EXPECT_EQ(Stored("LevelIndex"), 13);
    EXPECT_EQ(Stored("CurrentLevelIndex"), 13);
    // The skip stores LastLevel too, but does not raise it to the skipped level.
    EXPECT_EQ(Stored("LastLevel"), 11);
    auto paid = Analytics("rv_reward");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].Find("placement")->stringValue(), "RV Skip ");
    // Both analytics lines name the level that was skipped, not the 13 it led to.
    EXPECT_EQ(paid[0].Find("level")->intValue(), 12);
    auto skipped = Analytics("skipped");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].Find("level")->intValue(), 12);
    EXPECT_EQ(LogCount("Rewarded video: a reward for Skip Level Placement given already; nothing granted"), 1);
    EXPECT_EQ(LogCount("Rewarded video: a reward for Currency Multiplier Placement, which is not the video on "
                       "screen; nothing granted"),
              1);
    EXPECT_EQ(LogCount("Rewarded video: the level is being left; no video for Skip Level Placement"), 1);
    EXPECT_EQ(ActiveScene(), 0);
}

TEST_F(RewardedVideoTest, ARewardForAVideoNotOnScreenGrantsNothing) {
    Enter(4, AdMode::Fill);
    lc()->FailLevelSetup();
    // The event is raised by hand, without a show, to reach the check that the reward belongs to
    // the video on screen.
    lc()->SkipRequest->rewardReceived.Invoke(kAdUnit, "reward", 1);  // no video asked for
    lc()->X3RewardAD();
    lc()->SkipRequest->rewardReceived.Invoke(kAdUnit, "reward", 1);  // another video is on screen
    EXPECT_EQ(LC::levelIndex, 4);
    // Still the fallback, so the refused rewards did not even write the key.
    EXPECT_EQ(Stored("LevelIndex"), -1);
    EXPECT_EQ(LogCount("Rewarded video: a reward for Skip Level Placement, which is not the video on screen; "
                       "nothing granted"),
              2);
    lc()->SkipLevelAd();  // a second video while one is on screen is not asked for
    Seconds(1);
    EXPECT_EQ(LC::levelIndex, 4) << "the x3 paid, the skip never showed";
    // The loss paid 20 and the x3 video added 40. The skip request made during that video was
    // dropped, not queued, or the level would have moved on.
    EXPECT_EQ(Stored("diamondCount"), 3 * 20);
}

TEST_F(RewardedVideoTest, TheMusicIsMutedWhileAVideoShowsAndTheLinesAreExact) {
    // A closed video logs the same two lines as a filled one, so these lines do not tell whether a
    // reward was paid. The failure line joins the ad unit and "Level:" with no space between, and
    // the test holds it to that.
    struct Case {
        AdMode mode;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {AdMode::Fill, {"Displayed Rewarded Ad :: Ad Unit ID = " + kAdUnit, "Closed Rewarded Ad :: Ad Unit ID = " + kAdUnit}},
        {AdMode::Close,
         {"Displayed Rewarded Ad :: Ad Unit ID = " + kAdUnit, "Closed Rewarded Ad :: Ad Unit ID = " + kAdUnit}},
        {AdMode::NoFill, {"Failed To Display Rewarded Ad :: Ad Unit ID = " + kAdUnit + "Level: 4"}},
    };
    for (const Case& c : cases) {
        Restart();
        Enter(4, c.mode);
        lc()->FailLevelSetup();
        std::vector<bool> mutes;
        std::vector<std::string> lines;
        // Each listener records the mute state at its event, so the length of the list also shows
        // which events fired.
        lc()->SkipRequest->displayed.Add([&](const std::string&) { mutes.push_back(Music()->mute); });
        lc()->SkipRequest->hidden.Add([&](const std::string&) { mutes.push_back(Music()->mute); });
        lc()->SkipRequest->failedToDisplay.Add([&](const std::string&, int) { mutes.push_back(Music()->mute); });
        // Drops what the scene's start and the loss wrote, leaving the lines of this video.
        engine::Debug::Clear();
        lc()->SkipLevelAd();
        Frames(1);
        // Read one frame after the press, while a video that filled is still showing.
        bool mutedWhileShowing = Music()->mute;
        Seconds(1);
        for (const std::string& l : engine::Debug::Lines())
            if (l.find("Rewarded Ad") != std::string::npos) lines.push_back(l);
        EXPECT_EQ(lines, c.lines);
        if (c.mode == AdMode::NoFill) {
            // A single entry also means that neither displayed nor hidden was raised.
            EXPECT_EQ(mutes, (std::vector<bool>{false})) << "a failed video leaves the music playing";
        } else {
            EXPECT_TRUE(mutedWhileShowing);
            // The music's listeners come first: muted when the video shows, playing when it goes.
            EXPECT_EQ(mutes, (std::vector<bool>{true, false}));
        }
        EXPECT_FALSE(Music()->mute);
    }
}

TEST_F(RewardedVideoTest, LeavingTheSceneDuringAVideoLetsTheMusicPlay) {
    Enter(4, AdMode::Fill);
    lc()->FailLevelSetup();
    lc()->X3RewardAD();
    Frames(1);
    // Without a video that has muted the music, the check at the end would prove nothing.
    ASSERT_TRUE(Music()->mute);
    lc()->TryAgain();  // a press that slipped past the video
    // Gives the video time to end had it lived on, so a late reward would show in the diamond
    // count.
    Seconds(1);
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_FALSE(Music()->mute);
    // These are the 20 of the loss; a paid x3 would have made them 60.
    EXPECT_EQ(Stored("diamondCount"), 20) << "the scene's video is gone with it";
}

TEST_F(RewardedVideoTest, TheRequestsCarryTheirPlacementsAndTheLevel) {
    Enter(5, AdMode::Fill);
    struct Row {
        // Points at the controller's own field, so the rows can be listed without copying or
        // taking over the requests.
        const LC::Request* request;
        const char* placement;
    };
    for (Row r : {Row{&lc()->x3Request, "Currency Multiplier Placement"}, Row{&lc()->UnlockRequest, "Unlock RV Placement"},
                  Row{&lc()->SkipRequest, "Skip Level Placement"},
                  Row{&lc()->RewardedItemRequest, "Rewarded Item Placement"},
                  Row{&lc()->RewardedOfferRequest, "Special Offer Placement"}}) {
        // Stops the test here if a request was not created, because the lines below dereference
        // it.
        ASSERT_TRUE(*r.request) << r.placement;
        EXPECT_EQ((*r.request)->placement(), r.placement);
        EXPECT_EQ((*r.request)->level(), 5);
        EXPECT_TRUE((*r.request)->analyticsEnabled());
    }
    lc()->CompleteLevelSetup();
    lc()->X3RewardAD();
    // Completion raises the level index, so a request that read it at the press would report 6.
    EXPECT_EQ(lc()->x3Request->level(), 5) << "after a completion the level of the one just played";
}

TEST_F(RewardedVideoTest, AShopItemVideoWithNoShopScreenSaysSoOnce) {
    Enter(3, AdMode::Fill);
    // Removes each shop screen, so the reward of the shop item video has no one to take it.
    for (auto* shop : world.FindObjectsOfType<UIShopSystem>()) engine::Destroy(shop->gameObject());
    // Lets the destruction take effect before the first press.
    Frames(1);
    // The wait lets the first video finish, since a press during it would be dropped and the
    // second reward would never come.
    for (int k = 0; k < 2; ++k) {
        lc()->RewardedItemAd();
        Seconds(1);
    }
    // Two paid videos, one line: the message is not repeated for the second.
    EXPECT_EQ(LogCount("Rewarded video: no UIShopSystem in the scene takes the shop item's reward"), 1);
}

TEST_F(RewardedVideoTest, TheReviewPromptOpensOnEveryStartOfLevelSix) {
    // Reads the whole log again on each call and keeps the order, so the results grow as the test
    // goes on.
    auto reviews = [] {
        std::vector<std::string> kinds;
        for (const std::string& line : engine::EventLog::Lines()) {
            auto v = engine::JsonValue::Parse(line);
            if (v && v->Find("sdk") && v->Find("sdk")->stringValue() == "review")
                kinds.push_back(v->Find("kind")->stringValue());
        }
        return kinds;
    };
    // A neighbouring level first, to show that the prompt belongs to level 6 and not to the start
    // of a level as such.
    Enter(5, AdMode::Fill);
    Seconds(1);
    EXPECT_TRUE(reviews().empty());
    Restart();
    Enter(6, AdMode::Fill);
    // With the two frames of Enter this stays just short of the half second; the next wait goes
    // well past it.
    Seconds(0.4);
    EXPECT_TRUE(reviews().empty()) << "half a second after the start";
    Seconds(0.5);
    // The order matters: the flow is requested first, then launched.
    EXPECT_EQ(reviews(), (std::vector<std::string>{"request_flow", "launch_flow"}));
    Seconds(0.2);
    EXPECT_FALSE(lc()->m_ReviewInfo.has_value()) << "cleared once the launch completes";
    // A retry of level 6 asks again.
    lc()->FailLevelSetup();
    lc()->TryAgain();
    Frames(2);
    world.scenes().LoadScene(6);  // as the loading scene does after a retry
    Seconds(2);
    // The second start of level 6 adds its own request and launch to the first two lines.
    EXPECT_EQ(reviews().size(), 4u);
}

}  // namespace
