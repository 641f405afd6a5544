// The level screen's pieces do not cover one another, and stay on the
// screen, in every state a player sees — the start screen, the race, the
// complete and fail panels, the first instruction — at the reference size,
// the default window, a squat 3:4 screen and a tall 19.5:9 one; and the
// modal layers are drawn over what they dim.
#include <string>
#include <vector>

#include "game/common/ui_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/ranking_bar.h"
#include "game/flow/standings.h"
#include "game/flow/touch_down.h"
#include "game/runners/shortcut_onboarding.h"
#include "game/scenes/level_scene.h"
#include "platform/storage/stored_settings.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

struct ScreenBox {
    float x0, y0, x1, y1;
    // Edges that meet to within half a pixel do not overlap.
    bool Overlaps(const ScreenBox& o) const {
        constexpr float e = 0.5f;
        return x0 + e < o.x1 && o.x0 + e < x1 && y0 + e < o.y1 && o.y0 + e < y1;
    }
    bool Inside(float w, float h) const { return x0 >= -0.5f && y0 >= -0.5f && x1 <= w + 0.5f && y1 <= h + 0.5f; }
};

struct Size {
    int width, height;
};
const Size kSizes[] = {{1080, 1920}, {540, 960}, {1440, 1920}, {1080, 2340}};

struct HudLayoutTest : GameTest {
    LevelScene scene;

    void Enter(const std::string& extra = "") {
        // A player who has met the shop: its button is offered at the start.
        engine::StoredSettings::Shared().SetInt("ShopTut", 0);
        LevelFile file = TestLevel(extra);
        world.scenes().Register(1, "Level", [this, file] { scene = BuildLevelScene(file); });
        world.scenes().LoadScene(1);
        Frames(2);
    }
    void LayOut(Size size) {
        for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>()) c->Layout(size.width, size.height);
    }
    engine::GameObject* Shown(const std::string& path) {
        engine::Transform* t = scene.screen.canvas->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return nullptr;
        EXPECT_TRUE(t->gameObject()->activeInHierarchy()) << path << " is not shown";
        return t->gameObject();
    }
    ScreenBox Box(const std::string& path) {
        engine::GameObject* o = Shown(path);
        if (!o) return {};
        auto* rt = o->GetComponent<engine::RectTransform>();
        const engine::Rect r = rt->rect();
        const engine::Vector2 a = rt->localToScreen().Apply(r.min()), b = rt->localToScreen().Apply(r.max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // No two of `paths` overlap, and each is on the screen, at every size.
    void ExpectApart(const std::string& state, const std::vector<std::string>& paths) {
        for (Size size : kSizes) {
            LayOut(size);
            std::vector<ScreenBox> boxes;
            for (const std::string& p : paths) boxes.push_back(Box(p));
            const std::string at = state + " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
            for (size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_TRUE(boxes[i].Inside(size.width, size.height)) << paths[i] << " leaves the screen, " << at;
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].Overlaps(boxes[j]))
                        << paths[i] << " covers " << paths[j] << ", " << at << ": " << boxes[i].x0 << "," << boxes[i].y0
                        << " " << boxes[i].x1 << "," << boxes[i].y1 << " and " << boxes[j].x0 << "," << boxes[j].y0
                        << " " << boxes[j].x1 << "," << boxes[j].y1;
            }
        }
    }
    int DrawOrder(const std::string& name) {
        engine::Transform* t = scene.screen.canvas->transform()->Find(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? t->GetSiblingIndex() : -1;
    }
    void StartRace() {
        scene.screen.touchDown->StartGame();
        Seconds(3.5);
        ASSERT_TRUE(LevelController::gameRunning);
    }
};

const std::vector<std::string> kCorners = {"SettingsButton", "DiamondCounter"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(HudLayoutTest, TheStartScreenShowsTheLevelItsNameAndItsBarApart) {
    Enter();
    ExpectApart("start",
                With(kCorners, {"LevelInfo/LevelBadge", "LevelInfo/LevelCountText", "LevelInfo/NameField", "LevelBar",
                                "ShopButton", "StartArea/TapPrompt/PlayButton2", "StartArea/TapPrompt/TapPromptText"}));
    // The start area takes taps below the name field, not over it.
    ExpectApart("start", {"LevelInfo/NameField", "StartArea"});
}

// The first level's veil hint follows a point far down the track, near the
// horizon, where the start screen's level bar stands: it keeps under the
// bar's circles at every screen shape.
TEST_F(HudLayoutTest, TheVeilHintKeepsClearOfTheLevelBarOnTheStartScreen) {
    Enter(R"("copterOnboarding":{"position":[0,0.6,18],"text":"Grab the veil!"},)");
    ASSERT_NE(scene.onboarding.copter, nullptr);
    auto* card = scene.onboarding.copter->GetComponent<engine::RectTransform>();
    const Size before{engine::Screen::width(), engine::Screen::height()};
    for (Size size : kSizes) {
        engine::Screen::SetSize(size.width, size.height);
        LayOut(size);
        Frames(1);  // the hint follows its point after the frame's moves
        LayOut(size);
        const ScreenBox bar = Box("LevelBar");
        const engine::Rect r = card->rect();
        const engine::Vector2 a = card->localToScreen().Apply(r.min()), b = card->localToScreen().Apply(r.max());
        const ScreenBox hint{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        EXPECT_TRUE(hint.Inside(size.width, size.height)) << at;
        EXPECT_FALSE(hint.Overlaps(bar)) << at << ": hint " << hint.y0 << "-" << hint.y1 << ", bar " << bar.y0 << "-"
                                         << bar.y1;
    }
    engine::Screen::SetSize(before.width, before.height);
}

TEST_F(HudLayoutTest, TheRaceDisplayKeepsItsReadoutsApartWithTheMarkersAtEitherEnd) {
    Enter();
    StartRace();
    // Shown on bouquet levels, and by any level that shows its pick-ups.
    for (const char* shown : {"BouquetCounter", "Progression/PickUpsBar"})
        scene.screen.canvas->transform()->Find(shown)->gameObject()->SetActive(true);
    engine::RectTransform* marker = scene.race.rankingBar->firstRectTransform;
    marker->gameObject()->SetActive(true);
    for (float x : {-400.0f, 400.0f}) {
        marker->SetAnchoredX(x);
        ExpectApart("race", With(kCorners, {"BouquetCounter", "RankingBar/FirstMarker", "RankingBar/RankText",
                                            "Standings", "Progression/PickUpsBar"}));
    }
    // The level's identity went with the tap.
    EXPECT_FALSE(scene.screen.canvas->transform()->Find("LevelInfo")->gameObject()->activeSelf());
}

TEST_F(HudLayoutTest, TheCompletePanelStandsBelowTheLevelBarAndTheStandings) {
    Enter();
    StartRace();
    scene.screen.levelController->CompleteLevelSetup();
    Seconds(1.5);  // the triple-reward button is up
    ExpectApart("complete", With(kCorners, {"LevelBar", "Standings", "LevelCompleted"}));
    ExpectApart("complete panel",
                {"LevelCompleted/CompleteTitle", "RewardingSystem/BoostText", "LevelCompleted/NormalReward",
                 "LevelCompleted/Claimx3Button/XReward", "LevelCompleted/NextButton"});
    ExpectApart("complete panel", {"LevelCompleted/Claimx3Button", "LevelCompleted/NormalReward"});
    // The unlock's picture sits on the panel's corner, clear of the top of the screen.
    ExpectApart("complete", With(kCorners, {"LevelBar", "Standings", "LevelCompleted/UnlockProgress"}));
    // Every slot of the level bar, and the reached ones over them.
    std::vector<std::string> slots;
    for (int s = 1; s <= 5; ++s) slots.push_back("LevelBar/LevelSlotRing" + std::to_string(s));
    ExpectApart("level bar", slots);
}

TEST_F(HudLayoutTest, TheOfferStandsOverTheCompletePanelClearOfItsButtons) {
    Enter();
    StartRace();
    scene.screen.levelController->CompleteLevelSetup();
    Seconds(1.5);
    scene.screen.canvas->transform()->Find("LimitedOfferPanel")->gameObject()->SetActive(true);
    ExpectApart("offer", With(kCorners, {"LevelBar", "LimitedOfferPanel/OfferCard", "LevelCompleted/Claimx3Button",
                                         "LevelCompleted/NextButton"}));
    ExpectApart("offer card", {"LimitedOfferPanel/OfferCard/OfferTitle", "LimitedOfferPanel/OfferCard/OfferNameText",
                               "LimitedOfferPanel/OfferCard/OfferGlow",
                               "LimitedOfferPanel/OfferCard/OfferDescriptionText",
                               "LimitedOfferPanel/OfferCard/OfferVideoButton",
                               "LimitedOfferPanel/OfferCard/OfferCloseButton"});
}

TEST_F(HudLayoutTest, TheFailPanelStandsBelowTheLevelBarAndTheStandingsWithItsVideoButtons) {
    Enter();
    StartRace();
    engine::Transform* standings = scene.screen.canvas->transform()->Find("Standings");
    ASSERT_NE(standings, nullptr);
    scene.screen.levelController->FailLevelSetup();
    // On screen since the race, the standings stay readable while the result
    // lands: they do not shrink away and pop back in.
    for (int step = 0; step < 10; ++step) {
        Seconds(0.1);
        EXPECT_GT(standings->localScale.x, 0.95f) << "at " << (step + 1) * 0.1 << " s";
    }
    ExpectApart("fail", With(kCorners, {"LevelBar", "Standings", "LevelFail"}));
    ExpectApart("fail panel",
                {"LevelFail/LoseText", "RewardingSystem/BoostText", "LevelFail/FailReward",
                 "LevelFail/FailClaimx3Button", "LevelFail/RetryButton", "LevelFail/SkipButton"});
    // Each video's amount rides on its own button, clear of the other buttons.
    ExpectApart("fail panel", {"LevelFail/FailClaimx3Button/FailXReward", "LevelFail/FailReward"});
    ExpectApart("fail panel", {"LevelFail/SkipButton/SkipReward", "LevelFail/FailClaimx3Button"});
}

TEST_F(HudLayoutTest, ModalLayersAreDrawnOverWhatTheyDim) {
    Enter();
    const int shade = DrawOrder("ResultBackground");
    // The shade dims the start screen and the race display...
    for (const char* under : {"LevelInfo", "Progression", "StartArea", "ShopButton", "RankingBar", "SettingsButton",
                              "BouquetCounter", "Countdown"})
        EXPECT_LT(DrawOrder(under), shade) << under;
    // ...and the result's own pieces stand over it, with the panels.
    for (const char* over : {"LevelBar", "Standings", "DiamondCounter", "LevelCompleted", "LevelFail"})
        EXPECT_GT(DrawOrder(over), shade) << over;
    // The instruction and the settings dim everything, the result included.
    const int last = scene.screen.canvas->transform()->childCount() - 1;
    EXPECT_EQ(DrawOrder("SettingsPanel"), last);
    EXPECT_EQ(DrawOrder("Instruction"), last - 1);

    scene.screen.uiController->CheckInstruction(1);
    Frames(1);
    ExpectApart("instruction", {"Instruction/InstructionPanel"});
}

}  // namespace
