// The bouquet finale in a level scene built from a file: the win's bouquet
// branch, the walk to the throw point, the meter's tap, the throw, the catch
// and the level's end with its reward.
#include <vector>

#include "game/finale/bouqet.h"
#include "game/finale/catch_bouqet.h"
#include "game/finale/speed_meter.h"
#include "game/finale/tap_timing_throw_control.h"
#include "game/finale/throw_bouqet.h"
#include "game/finale/throw_events.h"
#include "game/flow/level_bar.h"
#include "game/pickups/item_collector.h"
#include "game/scenes/level_scene.h"
#include "platform/render/camera.h"
#include "tests/game/level_fixture.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

// A short track to the altar, then the throw lane: long enough for the best throw.
const char* kLevel = R"({"levelName":"Bouquet Level",
    "track":[{"model":"TrackStraight","position":[0,0,10],"length":20},
             {"model":"TrackStraight","position":[0,0,115],"length":190,"width":7}],
    "water":{"height":-41.56},
    "starts":[[0,0,1],[-1,0,1],[1,0,1],[0,0,0]],
    "finish":{"position":[0,0,18]},
    "groom":{"position":[0,0.28,21],"rotationY":180},
    "kissPoint":[0,0.28,20],
    "crySpots":[[-2,0,19],[2,0,19],[-2,0,17],[2,0,17]],
    "camera":{"intro":{"position":[0,5,-6],"lookAt":[0,0,5]},"follow":{"position":[0,4,-5],"lookAt":[0,1,4]}},
    "bouquetLane":{"throwPoint":{"position":[0,0,24],"rotationY":0},
                   "camera":{"position":[0,3.2,18],"lookAt":[0,1,34]},
                   "landing":[0,0,36],
                   "catcher":{"position":[0,0,42],"rotationY":180},
                   "father":{"position":[2.2,0,45],"rotationY":180},
                   "groom":{"position":[-2.2,0,45],"rotationY":180}}})";

struct FinaleTest : RaceTest {
    FinaleTest() {
        engine::StoredSettings::Shared().SetInt("diamondCount", kWallet);
        engine::StoredSettings::Shared().SetInt("ShopTut", 0);  // no shop-introduction bonus
        LevelController::levelIndex = LevelController::currentLevel = LevelController::currentLevelIndex = 3;
        LevelBar::bouqetActive = true;
        LevelResults().Add([this](const LevelResult& r) {
            results.push_back(r);
            resultAt = Time::time();
        });
        ThrowEvents().Clear();
        ThrowEvents().Add([this](const ThrowEvent& e) { moments.push_back({e.what, e.score, Time::time()}); });
    }
    ~FinaleTest() override { ThrowEvents().Clear(); }  // the list outlives the test
    void Build() {
        scene = BuildSceneFrom(world, "bouquet.json", kLevel, file);
        Frames(2);
        control = world.FindObjectOfType<TapTimingThrowControl>();
        ASSERT_NE(control, nullptr);
    }
    // The player has won: her finish, then the win sequence's 4.5 s.
    void Win() {
        LevelController::gameRunning = true;
        scene.runners.player->SetFinishParameter();
        Seconds(4.6);
    }
    // Until the meter is up (the walk has ended), at most 10 s.
    SpeedMeter* MeterUp() {
        for (int f = 0; f < 600 && !(control->speedMeter && control->speedMeter->activate); ++f) Frames(1);
        return control->speedMeter && control->speedMeter->activate ? control->speedMeter : nullptr;
    }
    // The needle held at an angle, then a tap on the screen.
    void TapAt(SpeedMeter* meter, float degrees) {
        meter->animator->SetEnabled(false);
        meter->ibre->transform()->SetRotation(Quaternion::Euler(0, 0, degrees));
        Tap();
    }
    void Tap() {
        Press();
        Frames(1);
        Lift();
        Frames(1);
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& m : moments) n += m.what == what;
        return n;
    }
    float TimeOf(const std::string& what) const {
        for (const auto& m : moments)
            if (m.what == what) return m.at;
        return -1;
    }

    static constexpr int kWallet = 500;
    struct Moment {
        std::string what;
        int score;
        float at;
    };
    LevelFile file;
    LevelScene scene;
    TapTimingThrowControl* control = nullptr;
    std::vector<LevelResult> results;
    float resultAt = -1;  // scaled time of the last result
    std::vector<Moment> moments;
};

TEST_F(FinaleTest, TheWinStartsTheThrowOnlyOnABouquetLevelThatIsNotTheFirst) {
    const struct {
        const char* name;
        int levelIndex;
        bool bouquetLevel;
        bool throws;
    } cases[] = {
        {"a bouquet level", 3, true, true},
        {"the first level, whatever the bar chose", 1, true, false},
        {"a kiss level", 4, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        moments.clear();
        LevelController::levelIndex = c.levelIndex;
        LevelBar::bouqetActive = c.bouquetLevel;
        Build();
        Win();
        EXPECT_EQ(Count("walk"), c.throws ? 1 : 0);
        // A kiss level is complete 4.5 s after the win; a bouquet level waits for the catch.
        EXPECT_EQ(results.size(), c.throws ? 0u : 1u);
        EXPECT_EQ(LevelController::gameRunning, false);
        if (c.throws) {
            EXPECT_TRUE(control->walk);
            EXPECT_TRUE(world.Find("Meters")->activeSelf());
            for (ControllerAI* rival : scene.rivals.rivals) EXPECT_FALSE(rival->gameObject()->activeSelf());
        }
        for (auto& o : world.objects()) Destroy(o.get());
        Frames(1);
    }
}

TEST_F(FinaleTest, SheWalksToTheThrowPointAndTurnsHerBackToTheLaneBeforeTheMeterComesUp) {
    Build();
    Win();
    SpeedMeter* meter = MeterUp();
    ASSERT_NE(meter, nullptr);
    Transform* bride = scene.runners.player->transform();
    EXPECT_LT(Vector3::Distance(bride->position(), control->throwPoint->position()), ThrowBouqet::kStepPerPoint);
    EXPECT_LT(Vector3::Distance(bride->position(), control->throwPoint->position()), 0.15f);
    EXPECT_EQ(bride->parent(), control->throwPoint);
    EXPECT_LT(Vector3::Dot(bride->forward(), control->throwPoint->forward()), -0.99f);  // facing back up the lane
    EXPECT_TRUE(scene.runners.player->bouqet->activeInHierarchy());
    EXPECT_TRUE(meter->gameObject()->activeInHierarchy());
    EXPECT_EQ(meter->throwBouqet, control->throwBouqet);
}

TEST_F(FinaleTest, OneTapGivesOneThrow) {
    Build();
    Win();
    SpeedMeter* meter = MeterUp();
    ASSERT_NE(meter, nullptr);
    TapAt(meter, 10);
    Tap();  // before the throw
    Seconds(1);
    Tap();  // after it, the meter hidden
    Seconds(1);
    EXPECT_EQ(Count("tap"), 1);
    EXPECT_EQ(Count("throw"), 1);
    EXPECT_FALSE(meter->gameObject()->activeSelf());
    EXPECT_EQ(scene.screen.levelController->speedMeterMultiplier, 8);
    // 0.915 s from the tap to the throw.
    EXPECT_NEAR(TimeOf("throw") - TimeOf("tap"), SpeedMeter::kThrowDelay, 1.0f / 60 + 0.001f);
}

// The whole finale for a needle angle: the catch completes the level once,
// a second after it, and the reward pays 10 a point of the score (the only
// other part of it here is the one bouquet a bouquet level always rewards).
struct ScoreCase {
    float degrees;
    int score;
};

struct FinaleScoreTest : FinaleTest, ::testing::WithParamInterface<ScoreCase> {};

TEST_P(FinaleScoreTest, TheCatchCompletesTheLevelOnceAndTheRewardPaysTenAPoint) {
    const ScoreCase c = GetParam();
    Build();
    ItemCollector* wallet = scene.screen.levelController->collector;
    ASSERT_EQ(wallet->bouqetCount, 0);
    Win();
    SpeedMeter* meter = MeterUp();
    ASSERT_NE(meter, nullptr);
    Vector3 landing = control->throwBouqet->point->position();
    TapAt(meter, c.degrees);
    for (int f = 0; f < 60 * 12 && results.empty(); ++f) Frames(1);
    ASSERT_EQ(results.size(), 1u);
    // The landing point moved 16 a point down the lane; the bouquet came down there and was caught.
    EXPECT_NEAR(control->throwBouqet->point->position().z - landing.z, ThrowBouqet::kStepPerPoint * c.score, 1e-3f);
    EXPECT_EQ(Count("catch"), 1);
    EXPECT_NEAR(resultAt - TimeOf("catch"), CatchBouqet::kConfettiDelay + CatchBouqet::kCompleteDelay,
                1.0f / 60 + 0.001f);
    EXPECT_TRUE(control->catchBouqet->bouqet->activeSelf());
    EXPECT_FALSE(scene.runners.player->bouqet->activeSelf());
    EXPECT_LT(control->catchBouqet->transform()->localScale.z, 0);  // mirrored to face the camera
    EXPECT_TRUE(results[0].complete);
    EXPECT_EQ(results[0].throwScore, c.score);
    EXPECT_EQ(wallet->bouqetCount, 1);
    EXPECT_EQ(scene.screen.levelController->speedMeterMultiplier, c.score);
    int reward = 10 * c.score + 3 * 1;
    EXPECT_EQ(results[0].reward, reward);
    EXPECT_EQ(engine::StoredSettings::Shared().GetInt("diamondCount"), kWallet + reward);
    Seconds(3);
    EXPECT_EQ(results.size(), 1u);
}

// Straight up, leaning, and far out where the raw score would be negative.
INSTANTIATE_TEST_SUITE_P(Needle, FinaleScoreTest,
                         ::testing::Values(ScoreCase{0, 10}, ScoreCase{30, 5}, ScoreCase{70, 1}));

}  // namespace
}  // namespace game::testing
