/*
 * Drives rewarded video requests through the advertising service in headless runs and checks which
 * notifications arrive, in what order, and how often the reward is paid. Recorded hooks a
 * request's listeners to a journal of strings, and AdsTest attaches the services to a World whose
 * frames move a show along. Listeners are not called from inside the show call but on a later
 * frame or tick, so time has to be stepped before the journal is read. The advertising state is
 * static and is reset between cases.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/sdk/advertising.h"
#include "platform/sdk/event_log.h"
#include "sdk_fixture.h"

using namespace engine;

namespace {

// Records a request's notifications in the order they arrive.
std::shared_ptr<RewardedVideoRequest> Recorded(std::vector<std::string>& journal, const std::string& name) {
    auto r = RewardedVideoRequest::Create();
    r->SetPlacement(name + " Placement");
    // Each listener keeps its own copy of name but only a reference to the journal, so the journal
    // must outlive the request's notifications.
    r->displayed += [&journal, name](const std::string& id) { journal.push_back(name + " displayed " + id); };
    r->clicked += [&journal, name](const std::string&) { journal.push_back(name + " clicked"); };
    r->hidden += [&journal, name](const std::string&) { journal.push_back(name + " hidden"); };
    r->failedToDisplay +=
        [&journal, name](const std::string&, int code) { journal.push_back(name + " failed " + std::to_string(code)); };
    r->rewardReceived +=
        [&journal, name](const std::string&, const std::string&, int) { journal.push_back(name + " reward"); };
    return r;
}

class AdsTest : public sdk_testing::SdkTest {
protected:
    // Runs headless frames until the service has initialized.
    void StartServices(AdMode mode) {
        services = std::make_unique<SdkServices>(sdk_testing::Headless(folder, mode));
        world.AddModule(services.get());
        // Forty frames are about 0.67 s; a show asked for before initialization would fail instead
        // of running.
        Frames(40);
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(Advertising::isInitialized());
    }
    void TearDown() override {
        // The world was given a raw pointer, so the module is detached before the services are
        // destroyed; the base class then resets the static state and removes the data folder.
        if (services) world.RemoveModule(services.get());
        services.reset();
        SdkTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
    World world;
    std::unique_ptr<SdkServices> services;
};

}  // namespace

TEST_F(AdsTest, EachModeGivesItsNotificationsInOrderAndPaysAtMostOnce) {
    const std::string id = Advertising::kAdUnitId;
    struct Case {
        AdMode mode;
        std::vector<std::string> expected;
    } cases[] = {
        {AdMode::Fill, {"x3 displayed " + id, "x3 reward", "x3 hidden"}},
        {AdMode::NoFill, {"x3 failed " + std::to_string(Advertising::kErrorNoFill)}},
        {AdMode::Close, {"x3 displayed " + id, "x3 hidden"}},
        {AdMode::Overlay, {"x3 displayed " + id, "x3 reward", "x3 hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // One test runs all the modes, so the reset that SetUp does once is repeated for each, and
        // the old module leaves the world before its owner is replaced.
        SdkServices::ResetAll();
        if (services) world.RemoveModule(services.get());
        StartServices(c.mode);
        std::vector<std::string> journal;
        auto request = Recorded(journal, "x3");
        Advertising::ShowRewardedVideo(request, -1);
        EXPECT_TRUE(journal.empty());  // never from inside the show call
        Frames(60 * 8);                // longer than any show
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(Advertising::showing());
    }
}

TEST_F(AdsTest, TheOverlayCountsDownWhileTheVideoShows) {
    StartServices(AdMode::Overlay);
    std::vector<std::string> journal;
    auto request = Recorded(journal, "skip");
    Advertising::ShowRewardedVideo(request, -1);
    Frames(1);
    ASSERT_TRUE(Advertising::showing());
    EXPECT_EQ(Advertising::showingPlacement(), "skip Placement");
    EXPECT_NEAR(Advertising::secondsLeft(), Advertising::kOverlaySeconds, 0.02);
    // At 1/60 s a frame these take the 2 s subtracted in the next check.
    Frames(120);
    EXPECT_NEAR(Advertising::secondsLeft(), Advertising::kOverlaySeconds - 2.0, 0.05);
    EXPECT_EQ(journal.size(), 1u);  // displayed only, no reward yet
    // The show has now had 321 frames, about 5.35 s, which must cover the whole countdown.
    Frames(200);
    EXPECT_FALSE(Advertising::showing());
    EXPECT_EQ(Advertising::secondsLeft(), 0.0f);
    EXPECT_EQ(journal.back(), "skip hidden");
}

TEST_F(AdsTest, TheRewardGoesOnlyToTheShownRequestAndASecondShowWaitsItsTurn) {
    StartServices(AdMode::Fill);
    std::vector<std::string> journal;
    auto x3 = Recorded(journal, "x3");
    auto skip = Recorded(journal, "skip");
    auto unlock = Recorded(journal, "unlock");
    Advertising::ShowRewardedVideo(x3, -1);
    Frames(2);
    Advertising::ShowRewardedVideo(skip, -1);  // refused: x3 is on screen
    // The first show must end within these frames, or the unlock request would be refused as skip
    // was.
    Frames(120);
    Advertising::ShowRewardedVideo(unlock, -1);
    Frames(120);
    const std::string id = Advertising::kAdUnitId;
    // The refusal lands between x3's displayed and reward entries, and x3 still gets its reward: a
    // refused request does not disturb the show in progress.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "x3 displayed " + id,
                           "skip failed " + std::to_string(Advertising::kErrorAlreadyShowing),
                           "x3 reward",
                           "x3 hidden",
                           "unlock displayed " + id,
                           "unlock reward",
                           "unlock hidden",
                       }));
}

TEST_F(AdsTest, AShowStartedFromTheHiddenListenerRunsAndARequestGoneMidShowHearsNothing) {
    StartServices(AdMode::Fill);
    std::vector<std::string> journal;
    auto again = Recorded(journal, "again");
    auto first = Recorded(journal, "first");
    // The next show is requested while first is still delivering its hidden notification. The
    // lambda holds again by reference, so that request must stay alive until then.
    first->hidden += [&](const std::string&) { Advertising::ShowRewardedVideo(again, -1); };
    Advertising::ShowRewardedVideo(first, -1);
    // Both shows must finish in these 2 s, otherwise the gone request further down would be
    // refused.
    Frames(120);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "again reward"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first reward"), 1);

    journal.clear();
    auto gone = Recorded(journal, "gone");
    Advertising::ShowRewardedVideo(gone, -1);
    Frames(2);
    // This drops the test's own pointer to the request. Neither reward nor hidden may reach the
    // journal afterwards, yet showing must still return to false.
    gone.reset();  // the level scene was left during the video
    Frames(120);
    EXPECT_EQ(journal, (std::vector<std::string>{"gone displayed " + std::string(Advertising::kAdUnitId)}));
    EXPECT_FALSE(Advertising::showing());
}

TEST_F(AdsTest, AShowBeforeInitializationFailsAndTheAnalyticsSwitchLogsTheServicesOwnEvents) {
    std::vector<std::string> journal;
    auto early = Recorded(journal, "early");
    Advertising::ShowRewardedVideo(early, -1);
    // No module is attached to the world yet, so the tick that delivers the failure is made by
    // hand.
    Advertising::Tick(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"early failed " + std::to_string(Advertising::kErrorNotInitialized)}));

    StartServices(AdMode::Fill);
    EventLog::Clear();
    auto logged = Recorded(journal, "x3");
    // This replaces the placement that Recorded set, and the logged line must carry the new one.
    logged->SetPlacement("Currency Multiplier Placement");
    logged->SetLevel(6);
    logged->EnableAnalytics();
    Advertising::ShowRewardedVideo(logged, -1);
    Frames(60);
    ASSERT_EQ(EventLog::Lines().size(), 3u);
    // The searched text leaves out the start of the line, and its closing brace pins level as the
    // last field.
    EXPECT_NE(
        EventLog::Lines()[0].find(
            R"("sdk":"advertising","kind":"rv_displayed","placement":"Currency Multiplier Placement","level":6})"),
        std::string::npos);
    EXPECT_NE(EventLog::Lines()[1].find(R"("kind":"rv_reward")"), std::string::npos);
    EXPECT_NE(EventLog::Lines()[2].find(R"("kind":"rv_hidden")"), std::string::npos);
}
