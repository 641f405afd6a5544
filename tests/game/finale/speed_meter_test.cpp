// The speed meter's score from where its needle stops, and the launch
// velocity of the throw flown on the real physics step.
#include "game/finale/speed_meter.h"

#include <cmath>

#include "game/finale/throw_bouqet.h"
#include "tests/game/runners/runner_fixture.h"

namespace game::testing {
namespace {

struct ScoreCase {
    float degrees;  // the needle's turn from straight up, about the screen axis
    int score;
};

// Straight up is best; the score falls as the needle leans out. Past about
// 61° the raw value turns negative (70° gives −1); it counts as 1.
const ScoreCase kScores[] = {{0, 10}, {10, 8}, {-10, 8}, {30, 5}, {-30, 5}, {60, 1}, {70, 1}, {-75, 1}};

TEST(SpeedMeterScore, FollowsTheNeedlesAngleAndNeverFallsBelowOne) {
    for (const ScoreCase& c : kScores) {
        SCOPED_TRACE(c.degrees);
        float z = engine::Quaternion::Euler(0, 0, c.degrees).z;
        EXPECT_NEAR(std::fabs(z), std::fabs(std::sin(c.degrees * 0.017453292f / 2)), 1e-6f);
        EXPECT_EQ(SpeedMeter::Score(z), c.score);
    }
}

TEST(SpeedMeterScore, RoundsHalvesToTheEvenNeighbourAndRaisesWhatIsBelowOne) {
    const struct {
        float raw;
        int score;
    } cases[] = {{4.5f, 4}, {5.5f, 6}, {9.5f, 10}, {10.2f, 10}, {0.2f, 1}, {0.5f, 1}, {0, 1}, {-1.27f, 1}, {-7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(SpeedMeter::RoundScore(c.raw), c.score);
    }
}

// A bouquet launched with the computed velocity, as the throw launches it
// (a rigid body of mass 1 given 50 × v for one physics step), comes down
// through the target: flat, and with the target below or above the hand.
struct FlightTest : RunnerTest {
    // Where the body's path crosses the target's height on the way down, from `from`.
    Vector3 Fly(Vector3 from, Vector3 target) {
        GameObject* o = world.CreateObject("Bouquet");
        o->transform()->localPosition = from;
        o->layer = ThrowBouqet::kLayer;
        o->AddComponent<CapsuleCollider>(ThrowBouqet::kRadius, ThrowBouqet::kHeight);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->AddForce(ThrowBouqet::CalcBallisticVelocityVector(from, target, ThrowBouqet::kLaunchAngle) *
                     ThrowBouqet::kForceFactor);
        Vector3 last = o->transform()->position();
        for (int frame = 0; frame < 60 * 10; ++frame) {
            Frames(1);
            Vector3 now = o->transform()->position();
            if (now.y < last.y && now.y <= target.y && last.y > target.y) {
                float f = (last.y - target.y) / (last.y - now.y);
                return Vector3::Lerp(last, now, f);
            }
            last = now;
        }
        ADD_FAILURE() << "the bouquet never came down to the target's height";
        return last;
    }
};

TEST_F(FlightTest, TheLaunchVelocityComesDownThroughTheTarget) {
    const struct {
        const char* name;
        Vector3 from, target;
    } cases[] = {
        {"flat, the shortest throw", {0, 1, 0}, {0, 1, 16}},
        {"flat, the longest throw", {0, 1, 0}, {0, 1, 160}},
        {"from the hand to the lane", {0, 1.2f, 0}, {0, 0, 60}},
        {"to a point above the hand", {0, 1, 0}, {3, 3, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 down = Fly(c.from, c.target);
        // The catch takes the bouquet within 3 of the target; the step's own error is far smaller.
        EXPECT_LT(Vector3::Distance(down, c.target), 1.0f);
    }
}

TEST(BallisticVelocity, RisesAtTheAngleTowardTheTargetAndIsNeverNotANumber) {
    Vector3 v = ThrowBouqet::CalcBallisticVelocityVector({0, 1, 0}, {0, 1, 50}, 30);
    EXPECT_NEAR(std::atan2(v.y, v.z) * 57.29578f, 30, 0.01f);
    EXPECT_NEAR(v.x, 0, 1e-5f);
    // Straight above, or so far below that the formula's distance turns
    // negative: no arc, so no launch rather than a velocity that is not a number.
    for (Vector3 target : {Vector3{0, 5, 0}, Vector3{0, -40, 5}}) {
        Vector3 none = ThrowBouqet::CalcBallisticVelocityVector({0, 1, 0}, target, 30);
        EXPECT_EQ(none.sqrMagnitude(), 0);
    }
}

}  // namespace
}  // namespace game::testing
