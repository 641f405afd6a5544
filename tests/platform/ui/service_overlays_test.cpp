// The services' windowed screens: what they draw while open, and that their
// close buttons close them while no tap leaks through to the game.
#include "platform/ui/service_overlays.h"

#include <gtest/gtest.h>

#include "draw_list_raster.h"
#include "platform/sdk/advertising.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/review.h"
#include "platform/ui/font.h"

using namespace engine;

namespace {

// At this size one reference unit is half a pixel. kW is also the row stride of the coverage
// arrays below.
constexpr int kW = 540, kH = 960;

class ServiceOverlaysTest : public ::testing::Test {
protected:
    // The services keep their state in statics that outlive a test. Resetting on both sides keeps
    // out what ran earlier and leaves nothing behind, even when a test stops at a failed ASSERT.
    void SetUp() override { ResetServices(); }
    void TearDown() override { ResetServices(); }
    static void ResetServices() {
        Advertising::Reset();
        Consent::Reset();
        ReviewManager::Reset();
    }
    // A video under way: the service initialized, the show started at `now`.
    void StartVideo(double now) {
        // Times are in seconds. Starting one second before `now` lets the first tick finish the
        // initialization, which the show request relies on; the second tick, at the same time,
        // puts the video on screen.
        Advertising::SetMode(AdMode::Overlay);
        Advertising::Start(now - 1);
        Advertising::Tick(now);
        ASSERT_TRUE(Advertising::isInitialized());
        request = RewardedVideoRequest::Create();
        Advertising::ShowRewardedVideo(request, 1);
        Advertising::Tick(now);
        ASSERT_TRUE(Advertising::showing());
    }
    // Coverage of the glyphs of one pixel size only (the countdown's digits).
    std::vector<float> GlyphCoverage(int pixelSize) {
        DrawList2D list;
        overlays.BuildOverlay(list, kW, kH);
        // The '5' serves only to find the atlas. Batches are matched by image pointer, so another
        // digit drawn from the same atlas, such as the later "3", is picked up too.
        const Image* atlas = Font::Default().Glyph('5', pixelSize).atlas;
        DrawList2D glyphs;
        for (const auto& b : list.batches)
            if (b.image == atlas) glyphs.batches.push_back(b);
        return testing_ui::CoverageOf(glyphs, kW, kH);
    }
    // Adds up coverage, so the result reads as a number of fully inked pixels. The rectangle must
    // lie within the screen, as the indices are not checked.
    static float CoverageIn(const std::vector<float>& cover, Rect r) {
        float sum = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) sum += cover[y * kW + x];
        return sum;
    }
    // Sends a press and then a release at one point. The three flags say that the pointer went
    // down, is held, and was lifted. Both halves must be taken, or both refused.
    void Tap(Vector2 p, bool expectTaken = true) {
        EXPECT_EQ(overlays.HandlePointer({0, p, true, true, false}, kW, kH), expectTaken);
        EXPECT_EQ(overlays.HandlePointer({0, p, false, false, true}, kW, kH), expectTaken);
    }
    ServiceOverlays overlays;
    // Kept as a member so that a test can attach its listeners after StartVideo has begun the
    // show.
    std::shared_ptr<RewardedVideoRequest> request;
};

TEST_F(ServiceOverlaysTest, NothingOpenDrawsNothingAndTakesNoPointer) {
    DrawList2D list;
    overlays.BuildOverlay(list, kW, kH);
    EXPECT_TRUE(list.batches.empty());
    Tap({270, 480}, false);
}

TEST_F(ServiceOverlaysTest, TheVideoFillsTheScreenAndCountsDown) {
    StartVideo(10);
    EXPECT_EQ(ServiceOverlays::Open(), ServiceScreen::Video);
    DrawList2D list;
    overlays.BuildOverlay(list, kW, kH);
    std::vector<float> all = testing_ui::CoverageOf(list, kW, kH);
    // The minimum is taken over the whole screen, so a single bare pixel fails the test.
    EXPECT_GT(*std::min_element(all.begin(), all.end()), 0.9f);  // nothing of the game shows through

    EXPECT_EQ(ServiceOverlays::Texts(ServiceScreen::Video),
              (std::vector<std::string>{"Reward video", "5", "Your reward in 5 s",
                                        "Played on this device, no ad network", "Close"}));
    const int digitPixels = 65;  // 130 reference units on a 540-wide screen
    // A 100 px square around the screen centre. The 200 asked for below is 2% of its area, enough
    // to tell a digit from stray pixels.
    const Rect middle{kW / 2.0f - 50, kH / 2.0f - 50, 100, 100};
    std::vector<float> five = GlyphCoverage(digitPixels);
    EXPECT_GT(CoverageIn(five, middle), 200);  // a big digit in the ring

    Advertising::Tick(12.01);
    // The video began at 10 and lasts five seconds, so 2.99 s are left here. The countdown rounds
    // up and shows 3.
    EXPECT_EQ(ServiceOverlays::Texts(ServiceScreen::Video)[1], "3");
    std::vector<float> three = GlyphCoverage(digitPixels);
    EXPECT_GT(CoverageIn(three, middle), 200);
    EXPECT_NE(five, three);
    // Taps beside the close button are swallowed until the video ends.
    Tap({270, 480});
    Advertising::Tick(12.5);
    EXPECT_EQ(ServiceOverlays::Open(), ServiceScreen::Video);
    ASSERT_TRUE(ServiceOverlays::CloseButton(ServiceScreen::Video, kW, kH).has_value());
    // Past 10 + 5 seconds the video ends by itself, without the close button.
    Advertising::Tick(15.1);
    EXPECT_EQ(ServiceOverlays::Open(), ServiceScreen::None);
}

TEST_F(ServiceOverlaysTest, TheVideosCloseButtonEndsItWithoutTheReward) {
    StartVideo(10);
    std::vector<std::string> heard;
    request->rewardReceived.Add([&](const std::string&, const std::string&, int) { heard.push_back("reward"); });
    request->hidden.Add([&](const std::string&) { heard.push_back("hidden"); });
    auto close = ServiceOverlays::CloseButton(ServiceScreen::Video, kW, kH);
    ASSERT_TRUE(close.has_value());
    // Screen y grows upwards, so a large y is near the top.
    EXPECT_GT(close->y, kH * 0.8f) << "in the top corner, clear of the countdown";
    Tap(close->center());
    EXPECT_TRUE(heard.empty()) << "the notifications come from the next tick";
    Advertising::Tick(11);
    EXPECT_EQ(heard, (std::vector<std::string>{"hidden"}));
    EXPECT_EQ(ServiceOverlays::Open(), ServiceScreen::None);
    // Left alone, the video would have run out at 15. Ticking past that shows that closing it
    // cancelled the reward and did not merely hide the screen.
    Advertising::Tick(16);
    EXPECT_EQ(heard, (std::vector<std::string>{"hidden"})) << "no reward after the video was closed";
}

TEST_F(ServiceOverlaysTest, CloseButtonsCloseTheirScreens) {
    Consent::SetWindowed(true);
    ReviewManager::SetWindowed(true);
    ReviewManager review;
    auto info = review.RequestReviewFlow();
    ReviewManager::Tick(1);
    // The launch below needs the result of this request, which is there only once a tick has
    // completed it.
    ASSERT_TRUE(info->isDone());
    auto launch = review.LaunchReviewFlow(*info->result());
    ReviewManager::Tick(1.1);
    ASSERT_TRUE(ReviewManager::promptShowing());
    Consent::Show();
    Consent::ShowPrompt(Consent::kPrivacyPrompt);

    // Topmost first: the privacy screen over the review prompt.
    ASSERT_EQ(ServiceOverlays::Open(), ServiceScreen::Privacy);
    Rect button = *ServiceOverlays::CloseButton(ServiceScreen::Privacy, kW, kH);
    // 20 px left of the button's lower left corner.
    Tap({button.x - 20, button.y});  // beside the button: taken, nothing closes
    EXPECT_EQ(ServiceOverlays::Open(), ServiceScreen::Privacy);
    // A press that slides off the button before the release closes nothing.
    EXPECT_TRUE(overlays.HandlePointer({0, button.center(), true, true, false}, kW, kH));
    // The release is taken although it lands elsewhere, because the screen took the press. Closing
    // needs both the press and the release on the button.
    EXPECT_TRUE(overlays.HandlePointer({0, {5, 5}, false, false, true}, kW, kH));
    EXPECT_EQ(ServiceOverlays::Open(), ServiceScreen::Privacy);
    Tap(button.center());
    EXPECT_EQ(Consent::screen(), ConsentScreen::None);

    // Closing the privacy screen uncovers the review prompt, which stayed open beneath it all
    // along.
    ASSERT_EQ(ServiceOverlays::Open(), ServiceScreen::Review);
    EXPECT_EQ(ServiceOverlays::Texts(ServiceScreen::Review).front(), "Enjoying the game?");
    Tap(ServiceOverlays::CloseButton(ServiceScreen::Review, kW, kH)->center());
    // The launch operation is checked after a tick, once the prompt has been dismissed.
    ReviewManager::Tick(1.2);
    EXPECT_FALSE(ReviewManager::promptShowing());
    EXPECT_TRUE(launch->isDone());
}

// Whoever takes the press keeps the pointer until it lifts. With nothing open the overlays refuse
// the press, so they must also refuse the hold and the release that follow, even though a screen
// is open by then. Otherwise the game would see a press that never ends.
TEST_F(ServiceOverlaysTest, APressTheGameOwnsKeepsItsRelease) {
    // The finger went down on the game; the prompt opened before it lifted.
    EXPECT_FALSE(overlays.HandlePointer({0, {100, 100}, true, true, false}, kW, kH));
    Consent::SetWindowed(true);
    Consent::Show();
    EXPECT_FALSE(overlays.HandlePointer({0, {100, 100}, false, true, false}, kW, kH));
    EXPECT_FALSE(overlays.HandlePointer({0, {100, 100}, false, false, true}, kW, kH));
    // The next press is the screen's.
    EXPECT_TRUE(overlays.HandlePointer({0, {100, 100}, true, true, false}, kW, kH));
}

}  // namespace
