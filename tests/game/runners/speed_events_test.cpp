#include <functional>

#include "tests/game/runners/runner_fixture.h"

namespace game::testing {
namespace {

struct SpeedEventsTest : RunnerTest {
    ControllerPlayer* p = MakePlayer();
};

struct SpeedCase {
    const char* name;
    std::function<void(Controller&)> event;
    float setTo;
    float hold;
};

const SpeedCase kSpeedCases[] = {
    {"heels", [](Controller& c) { c.SetBoost(3); }, 13.75f, 2},
    {"veil or dress", [](Controller& c) { c.SetBoost(1); }, 11.25f, 2},
    {"obstacle", [](Controller& c) { c.SetSlowObstacle(); }, 3, 1.25f},
    {"mother-in-law", [](Controller& c) { c.StopPlayer(); }, 0.5f, 1.25f},
    {"bouquet bump", [](Controller& c) { c.FlowerAttack(); }, 4, 0.3f},
};

TEST_F(SpeedEventsTest, EachEventSetsItsSpeedWhateverTheBaseSpeedAndSnapsBackAfterItsHold) {
    for (const SpeedCase& c : kSpeedCases) {
        for (float base : {5.0f, 8.0f, 20.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at base speed " + std::to_string(base));
            p->speed = base;
            p->currentSpeed = base;
            c.event(*p);
            EXPECT_FLOAT_EQ(p->currentSpeed, c.setTo);
            EXPECT_TRUE(p->boostActive);
            EXPECT_FLOAT_EQ(p->waitTime, c.hold);
            Seconds(c.hold - 0.1);
            // Still in the hold: gliding from the event's value toward the base speed.
            EXPECT_NE(p->currentSpeed, base);
            EXPECT_LT(std::abs(p->currentSpeed - base), std::abs(c.setTo - base));
            Seconds(0.2);
            EXPECT_FLOAT_EQ(p->currentSpeed, base);
            EXPECT_FALSE(p->boostActive);
            Seconds(2.5);  // every hold of this case is over before the next
        }
    }
}

TEST_F(SpeedEventsTest, AnEarlierHoldEndingSnapsALaterBoostBack) {
    p->speed = p->currentSpeed = 8;
    p->SetSlowObstacle();  // 0 s: 1.25 s hold
    Seconds(1.0);
    p->SetBoost(3);  // 1 s: heels, a 2 s hold
    EXPECT_FLOAT_EQ(p->currentSpeed, 13.75f);
    Seconds(0.2);  // 1.2 s: both decay sequences pull toward 8
    EXPECT_GT(p->currentSpeed, 8.5f);
    EXPECT_LT(p->currentSpeed, 13.75f);
    Seconds(0.1);  // the obstacle's hold has ended at 1.25 s; the next decay step snaps
    EXPECT_FLOAT_EQ(p->currentSpeed, 8);
    EXPECT_FALSE(p->boostActive);
    Seconds(2.0);  // the heels' hold ends at 3 s and changes nothing more
    EXPECT_FLOAT_EQ(p->currentSpeed, 8);
}

TEST_F(SpeedEventsTest, FeverSpeedRefusesTheOtherEventsButNotTheBouquetBump) {
    p->speed = p->currentSpeed = 8;
    p->AngelBoost();
    EXPECT_FLOAT_EQ(p->currentSpeed, 15);
    EXPECT_TRUE(p->isFever);
    p->SetBoost(3);
    p->SetSlowObstacle();
    p->StopPlayer();
    EXPECT_FLOAT_EQ(p->currentSpeed, 15);
    Seconds(1.0);
    p->FlowerAttack();
    EXPECT_FLOAT_EQ(p->currentSpeed, 4);
    Seconds(1.0);  // its hold ended at once: nothing glides while the fever lasts
    EXPECT_FLOAT_EQ(p->currentSpeed, 4);
    Seconds(2.1);  // the fever speed ends 4 s after it began
    EXPECT_FALSE(p->isFever);
    EXPECT_FLOAT_EQ(p->currentSpeed, 8);
}

TEST_F(SpeedEventsTest, AfterAnyHoldTheSparklesAreHiddenAndTheHeelsEffectIsOff) {
    for (const SpeedCase& c : kSpeedCases) {
        SCOPED_TRACE(c.name);
        c.event(*p);
        // The item is collected during the hold.
        p->isShoeCollected = true;
        for (GameObject* fx : {p->shoeParticle, p->weddingParticle, p->veilParticle}) fx->SetActive(true);
        Seconds(c.hold + 0.1);
        EXPECT_FALSE(p->isShoeCollected);
        for (GameObject* fx : {p->shoeParticle, p->weddingParticle, p->veilParticle}) EXPECT_FALSE(fx->activeSelf());
        Seconds(2.5);
    }
}

}  // namespace
}  // namespace game::testing
