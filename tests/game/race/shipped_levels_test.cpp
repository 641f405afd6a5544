#include <algorithm>
#include <cstdio>

#include "game/app/content_paths.h"
#include "game/flow/main_controller.h"
#include "game/flow/touch_down.h"
#include "game/runners/controller_ai.h"
#include "game/runners/wandering_ai.h"
#include "game/scenes/level_scene.h"
#include "platform/sdk/random_names.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

constexpr int kShippedLevels = 12;

// A shipped scene and the level number it is played as: its own number, and
// scene 9 as it comes after the bonus scene at 10 (and again after the wrap).
struct Played {
    int scene, levelIndex;
};
void PrintTo(const Played& p, std::ostream* os) { *os << "scene " << p.scene << " as level " << p.levelIndex; }

// Each shipped level raced by a bride nobody steers; from level number 10 on
// the rivals may take shortcuts.
struct ShippedLevelTest : RaceTest, ::testing::WithParamInterface<Played> {
    // The rivals reseed the shared generator from the wall clock: a clock that
    // follows the simulated time makes every run of a level the same race.
    ShippedLevelTest() {
        RandomNames::SetNames({"Ada", "Bea", "Cleo"});
        engine::WallClock::Set(
            [] { return kClockStart + static_cast<int64_t>(engine::Time::realtimeAsDouble() * 1000); });
        engine::Random::InitState(static_cast<int32_t>(kClockStart % 1000));
    }
    ~ShippedLevelTest() override {
        RandomNames::SetNames({});
        engine::WallClock::Set({});
    }
    static constexpr int64_t kClockStart = 1767225600000;

    LevelScene Start() {
        char name[32];
        std::snprintf(name, sizeof name, "levels/%02d.json", GetParam().scene);
        auto parsed = LoadLevelFile(ContentPath(name), LevelScreenNames());
        EXPECT_TRUE(parsed.ok()) << parsed.error();
        LevelController::levelIndex = GetParam().levelIndex;
        LevelController::currentLevelIndex = GetParam().scene;
        MainController::levelCount = kShippedLevels;
        world.BeginBuild();
        LevelScene scene = BuildLevelScene(parsed.value());
        world.EndBuild();
        LevelResults().Add([this](const LevelResult& r) { results.push_back(r); });
        Frames(2);
        scene.screen.touchDown->StartGame();
        return scene;
    }
    void Frame(const LevelScene& scene) {
        if (scene.screen.uiController->instruction && scene.screen.uiController->instruction->activeSelf())
            scene.screen.uiController->CloseInstruction();
        Frames(1);
    }

    std::vector<LevelResult> results;
};

TEST_P(ShippedLevelTest, ABrideWhoIsNeverSteeredLoses) {
    LevelScene scene = Start();
    ASSERT_EQ(scene.rivals.rivals.size(), 3u);
    for (int i = 0; i < 60 * 60 && results.empty(); ++i) Frame(scene);
    ASSERT_EQ(results.size(), 1u) << "no result within a minute; she is at "
                                  << scene.runners.player->transform()->position().x << " "
                                  << scene.runners.player->transform()->position().y << " "
                                  << scene.runners.player->transform()->position().z;
    EXPECT_FALSE(results[0].complete);
    // Either a rival beat her to the groom or she ran off the track into the water.
    EXPECT_TRUE(scene.screen.levelController->isFinishedAI || scene.runners.player->groundDetection->fallStarted());
}

// The rivals race each other to the groom. From level 10 on
// some of them leave the track on the way for a shortcut across the water,
// and they arrive close together: no rival runs away with the race.
TEST_P(ShippedLevelTest, RivalsTakeShortcutsFromLevelTenOnlyAndArriveTogether) {
    LevelScene scene = Start();
    bool shortcut = false;
    std::vector<double> arrivals(scene.rivals.rivals.size(), -1);
    std::vector<bool> started(arrivals.size(), false);
    auto running = [&] {
        for (size_t k = 0; k < arrivals.size(); ++k)
            if (arrivals[k] < 0 && scene.rivals.rivals[k]->transform()->position().y > -10) return true;
        return false;
    };
    // Without her: a bride who leads (or fell while leading) holds back the
    // rivals far behind, which is not what this measures.
    bool removed = false;
    for (int i = 0; i < 80 * 60 && running(); ++i) {
        Frame(scene);
        if (!LevelController::gameRunning) continue;
        if (!removed) {
            scene.runners.player->gameObject()->SetActive(false);
            scene.runners.player->finishDistance = 1e9f;  // last in the standings
            removed = true;
        }
        for (size_t k = 0; k < arrivals.size(); ++k) {
            ControllerAI* ai = scene.rivals.rivals[k];
            shortcut = shortcut || ai->wanderingAI->shortCutActive;
            if (ai->activate) started[k] = true;
            if (arrivals[k] < 0 && started[k] && !ai->activate) arrivals[k] = engine::Time::timeAsDouble();
        }
    }
    // A rival may miss a hop and fall into the water; the race goes on without her.
    std::vector<double> finished;
    for (size_t k = 0; k < arrivals.size(); ++k) {
        if (arrivals[k] >= 0)
            finished.push_back(arrivals[k]);
        else
            EXPECT_LT(scene.rivals.rivals[k]->transform()->position().y, -10) << "rival " << k << " stuck on the track";
    }
    ASSERT_GE(finished.size(), 2u);
    EXPECT_EQ(shortcut, GetParam().levelIndex >= 10);
    double spread =
        *std::max_element(finished.begin(), finished.end()) - *std::min_element(finished.begin(), finished.end());
    RecordProperty("rivalSpreadSeconds", std::to_string(spread));
    std::printf("scene %d as level %d: %zu rivals arrive within %.1f s\n", GetParam().scene, GetParam().levelIndex,
                finished.size(), spread);
    EXPECT_LT(spread, 8) << "a runaway leader";
}

std::vector<Played> PlayedLevels() {
    std::vector<Played> out;
    for (int k = 1; k <= kShippedLevels; ++k) out.push_back({k, k});
    out.push_back({9, 11});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(PlayedLevels()));

// A level's hint volume rests on the track against its diamonds: it speaks
// when the bride comes through it, not when the level loads.
struct HintLevelTest : ShippedLevelTest {
    float HintNearEdge() const { return GetParam().scene == 2 ? 48.0f - 0.5f : 10.0f - 0.5f; }
};

TEST_P(HintLevelTest, TheHintIsMetWhenTheBrideReachesIt) {
    const std::string key = "id" + std::to_string(GetParam().scene);
    LevelScene scene = Start();
    EXPECT_FALSE(engine::StoredSettings::Shared().HasKey(key)) << "met at load";
    float metAt = -1e9f;
    for (int i = 0; i < 60 * 60 && results.empty(); ++i) {
        Frame(scene);
        if (engine::StoredSettings::Shared().HasKey(key)) {
            metAt = scene.runners.player->transform()->position().z;
            break;
        }
    }
    // Her body reaches half a metre ahead of her position.
    EXPECT_GE(metAt, HintNearEdge() - 1.0f) << "met before she came";
    EXPECT_LE(metAt, HintNearEdge() + 2.0f) << "not met when she came through";
}

INSTANTIATE_TEST_SUITE_P(Levels, HintLevelTest, ::testing::Values(Played{2, 2}, Played{3, 3}));

}  // namespace
}  // namespace game::testing
