/*
 * Checks the smaller services: consent, review prompts, haptics, random names and web links. Most
 * of their state is static, so the tests rely on the reset in the fixture's SetUp and put back by
 * hand what they install themselves, such as a link launcher. Several services behave differently
 * in a headless run, where a request is counted, completed or logged but nothing opens; tests
 * switch to the windowed behaviour through SetWindowed.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/core/random.h"
#include "platform/scene/world.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/random_names.h"
#include "platform/sdk/review.h"
#include "platform/sdk/web_links.h"
#include "sdk_fixture.h"

using namespace engine;

namespace {
class ServicesTest : public sdk_testing::SdkTest {};
}  // namespace

TEST_F(ServicesTest, ConsentStatusComesFromTheStoredSettingsWithDoesNotApplyByDefault) {
    EXPECT_EQ(Consent::status(), ConsentStatus::RulesDoNotApply);
    Consent::SetStatus(ConsentStatus::RulesApply);
    EXPECT_EQ(Consent::status(), ConsentStatus::RulesApply);
    EXPECT_EQ(StoredSettings::Shared().GetInt(Consent::kStatusKey), 1);
    // 99 matches no known status and reads as Undetermined, while a missing key, as after
    // DeleteAll, reads as RulesDoNotApply. Writing straight to the settings also shows that status
    // follows the stored value rather than a copy.
    StoredSettings::Shared().SetInt(Consent::kStatusKey, 99);
    EXPECT_EQ(Consent::status(), ConsentStatus::Undetermined);
    StoredSettings::Shared().DeleteAll();
    EXPECT_EQ(Consent::status(), ConsentStatus::RulesDoNotApply);
}

TEST_F(ServicesTest, ConsentScreensOpenOnlyInTheWindowedGame) {
    Consent::Show();
    Consent::ShowPrompt(Consent::kPrivacyPrompt);
    EXPECT_EQ(Consent::screen(), ConsentScreen::None);
    // Headless calls are still counted, though no screen opens.
    EXPECT_EQ(Consent::showCount(), 1);
    EXPECT_EQ(Consent::promptCount(), 1);
    Consent::SetWindowed(true);
    Consent::Show();
    EXPECT_EQ(Consent::screen(), ConsentScreen::Consent);
    // The prompt replaces the consent screen that is still open, and Close then clears both the
    // screen and the prompt index.
    Consent::ShowPrompt(2);
    EXPECT_EQ(Consent::screen(), ConsentScreen::Prompt);
    EXPECT_EQ(Consent::promptIndex(), 2);
    Consent::Close();
    EXPECT_EQ(Consent::screen(), ConsentScreen::None);
    EXPECT_EQ(Consent::promptIndex(), -1);
}

TEST_F(ServicesTest, TheReviewFlowCompletesOnLaterFramesAndTheWindowedPromptWaitsForItsAnswer) {
    ReviewManager manager;
    auto request = manager.RequestReviewFlow();
    EXPECT_FALSE(request->isDone());
    // The Tick arguments rise through the test like clock readings. A request or launch completes
    // only in a Tick, not in the call that makes it.
    ReviewManager::Tick(0.1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), ReviewErrorCode::NoError);
    ASSERT_TRUE(request->result());

    auto launch = manager.LaunchReviewFlow(*request->result());
    ReviewManager::Tick(0.2);
    EXPECT_TRUE(launch->isDone());
    EXPECT_FALSE(ReviewManager::promptShowing());  // headless: nothing shown

    // This info was not handed out by RequestReviewFlow, so the launch completes with an error,
    // again only after a Tick.
    auto bogus = manager.LaunchReviewFlow(ReviewInfo{12345});
    ReviewManager::Tick(0.3);
    EXPECT_EQ(bogus->error(), ReviewErrorCode::InvalidRequest);

    ReviewManager::SetWindowed(true);
    // The same review info is used for several launches; completing one does not use it up.
    auto shown = manager.LaunchReviewFlow(*request->result());
    ReviewManager::Tick(1.0);
    EXPECT_TRUE(ReviewManager::promptShowing());
    EXPECT_FALSE(shown->isDone());
    // Closing the prompt answers it, and the next Tick has to mark the launch as done.
    ReviewManager::ClosePrompt();
    ReviewManager::Tick(1.1);
    EXPECT_TRUE(shown->isDone());
    EXPECT_FALSE(ReviewManager::promptShowing());

    auto unanswered = manager.LaunchReviewFlow(*request->result());
    ReviewManager::Tick(2.0);
    // Without an answer the launch completes by itself once kPromptSeconds have passed since the
    // prompt opened at 2.0.
    ReviewManager::Tick(2.0 + ReviewManager::kPromptSeconds);
    EXPECT_TRUE(unanswered->isDone());
}

TEST_F(ServicesTest, HapticsPlayAndCountOnlyWhileEnabled) {
    World world;
    GameObject* ui = world.CreateObject("UIController");
    Haptics* haptic = ui->AddComponent<Haptics>();
    EXPECT_TRUE(haptic->PlaySuccess());
    haptic->SetEnabled(false);
    EXPECT_FALSE(haptic->PlaySuccess());
    haptic->SetEnabled(true);
    EXPECT_TRUE(haptic->PlaySuccess());
    // Three calls were made, but the one refused while disabled is counted neither here nor in the
    // static total.
    EXPECT_EQ(haptic->playCount(), 2);
    EXPECT_EQ(Haptics::totalPlays(), 2);
    // PlaySuccess returned true above all the same, so its result means the call was accepted, not
    // that a device vibrated.
    EXPECT_FALSE(Haptics::hasDevice());  // headless runs never open a device
}

TEST_F(ServicesTest, NamesComeFromTheListWithTheSharedGenerator) {
    // The text mixes a byte order mark, a comment line, CRLF, a blank line and trailing spaces. If
    // the mark were kept, the first line would not begin with # and would be taken as a name.
    Write("names.txt", "\xEF\xBB\xBF# brides\nAyşe\r\n\nMei  \nNgozi\n");
    ASSERT_TRUE(RandomNames::Load(folder + "/names.txt"));
    EXPECT_EQ(RandomNames::names(), (std::vector<std::string>{"Ayşe", "Mei", "Ngozi"}));
    Random::InitState(42);
    std::vector<std::string> first;
    for (int i = 0; i < 30; ++i) first.push_back(RandomNames::GetRandomName());
    // Seeding again with 42 must replay the same 30 draws, which holds only while GetRandomName
    // draws from the shared generator and nothing else does in between.
    Random::InitState(42);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(RandomNames::GetRandomName(), first[i]);
    // Thirty draws from three names should touch each of them, and the fixed seed makes the
    // outcome repeatable.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
    EXPECT_FALSE(RandomNames::Load(folder + "/missing.txt"));
}

TEST_F(ServicesTest, TheShippedNameListIsLargeVariedAndClean) {
    const char* source = std::getenv("ALTAR_SOURCE_DIR");
    if (!source) source = ".";  // CTest runs the tests from the source folder
    ASSERT_TRUE(RandomNames::Load(std::string(source) + "/content/names.txt"));
    const auto& names = RandomNames::names();
    EXPECT_GE(names.size(), 300u);
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& n : names) {
        // size counts bytes, not letters: Ayşe has four letters but takes five bytes in UTF-8.
        EXPECT_LE(n.size(), 24u) << n;  // fits on a flag
        EXPECT_NE(n.front(), ' ') << n;
    }
}

TEST_F(ServicesTest, OnlyHttpAndHttpsAddressesReachTheLauncherAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // The launcher stands in for the real opener and records each argument list. It refers to a
    // local vector, so it has to be removed before the test ends.
    WebLinks::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com/a?b=c&d=$(rm${IFS}-rf)'`x`'", true},  // no shell: the text is inert
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-–help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nsecond", false},
        {"ftp://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        size_t before = launched.size();
        Debug::Clear();
        // The accepted cases show that the scheme may be in capitals and that the address is
        // passed on unchanged as a single argument, $(...) and quotes included.
        EXPECT_EQ(WebLinks::Open(c.url), c.opens);
        if (c.opens) {
            ASSERT_EQ(launched.size(), before + 1);
            EXPECT_EQ(launched.back(), (std::vector<std::string>{"xdg-open", c.url}));
            EXPECT_TRUE(Debug::Lines().empty());
        } else {
            EXPECT_EQ(launched.size(), before);
            ASSERT_EQ(Debug::Lines().size(), 1u);
            // One of the refused addresses contains a line break, and its message must still stay
            // on one line.
            EXPECT_EQ(Debug::Lines()[0].find('\n'), std::string::npos);
        }
    }
    WebLinks::SetLauncher(nullptr);
}

TEST_F(ServicesTest, AHeadlessRunRecordsALinkAndOpensNothing) {
    WebLinks::SetLauncher(nullptr);  // the real opener, were it reached
    WebLinks::SetWindowed(false);
    Debug::Clear();
    // The result is true although nothing opens: a headless run reports an accepted address as
    // handled.
    EXPECT_TRUE(WebLinks::Open("https://example.com/privacy"));
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_EQ(Debug::Lines()[0], "Web link recorded, not opened in a headless run: https://example.com/privacy");
    Debug::Clear();
    // The address check applies in a headless run too, so a bad address is refused and not
    // recorded as a link.
    EXPECT_FALSE(WebLinks::Open("file:///etc/passwd"));  // refused as before
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_NE(Debug::Lines()[0].find("refused"), std::string::npos);
    WebLinks::SetWindowed(true);
}
