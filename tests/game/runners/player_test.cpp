/*
 * Drives the bride frame by frame and checks her steering, running, hops, flights, ground
 * alignment and named operations. The steering fixture lands her and puts a finger down, after
 * which drags in pixels become a turn per frame. The flight fixture starts the race at once, and
 * its tests step the clock across the ends of her flights. Much of this depends on frame order,
 * since a drag read at the end of one frame turns her in the next.
 */
#include <cmath>

#include "game/common/operation_registry.h"
#include "tests/game/runners/runner_fixture.h"

namespace game::testing {
namespace {

// Maps angles above 180 to negative ones, so 359 becomes -1 and a slight left turn does not look
// like a jump of nearly 360 degrees.
float Yaw(const ControllerPlayer* p) {
    float y = p->transform()->eulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// The player is made by a member initializer, which runs before the constructor body, so she
// exists before the floor is laid.
struct SteeringTest : RunnerTest {
    SteeringTest() { Floor(-5, 200); }
    ControllerPlayer* p = MakePlayer({0, 0.1f, 0});

    // Lets her land and settle, then puts the finger down.
    void Ready(float rotateSpeed) {
        p->rotateSpeed = rotateSpeed;
        StartRace(p);
        Frames(20);
        ASSERT_TRUE(p->cc->isGrounded());
        Press();
        Frames(1);
    }
};

TEST_F(SteeringTest, FullSensitivityTurnsOneDegreePerFrameForAOnePixelDrag) {
    Ready(100);
    float before = Yaw(p);
    DragBy(1);
    Frames(1);  // the drag is read at the end of this frame
    // One pixel gives 1 at sensitivity 100 and 1/101 at sensitivity 0; both fit pixels / (101 -
    // rotateSpeed).
    EXPECT_FLOAT_EQ(p->movementForce.x, 1);
    EXPECT_NEAR(Yaw(p), before, 1e-3);
    Frames(1);  // and turns her in the next
    EXPECT_NEAR(Yaw(p), before + 1, 1e-2);
    EXPECT_NEAR(p->currentRotation.y, before + 1, 1e-2);
}

TEST_F(SteeringTest, NoSensitivityGivesAHundredAndFirstOfADegreeBelowTheDeadZone) {
    Ready(0);
    float before = Yaw(p);
    DragBy(1);
    Frames(3);
    EXPECT_FLOAT_EQ(p->movementForce.x, 1.0f / 101);
    // The drag is recorded but does not turn her. Three frames at 1/101 of a degree would add up
    // to about 0.03, well above this tolerance.
    EXPECT_NEAR(Yaw(p), before, 1e-3);
}

TEST_F(SteeringTest, ARestingFingerKeepsTurningAndLiftingStopsAtOnce) {
    Ready(100);
    DragBy(2);
    Frames(1);
    // The drag was read at the end of the frame before, so no turn has been made yet: five frames
    // of 2 degrees each then give the 10 expected.
    float start = Yaw(p);
    Frames(5);  // the finger rests: the last drag turns her every frame
    EXPECT_NEAR(Yaw(p), start + 10, 0.05);
    Lift();
    Frames(1);
    EXPECT_EQ(p->movementForce.x, 0);
    // The smoothed value must drop to 0 with the raw one, or she could go on turning after the
    // finger is gone.
    EXPECT_EQ(p->movementForceSmooth.x, 0);
    float lifted = Yaw(p);
    Frames(5);
    EXPECT_NEAR(Yaw(p), lifted, 0.05);
}

TEST_F(SteeringTest, SheRunsForwardAtHerSpeedOnTheGround) {
    Ready(90);
    float z = p->transform()->position().z;
    Seconds(1);
    EXPECT_NEAR(p->transform()->position().z - z, 8, 0.3);
    EXPECT_EQ(p->behaviorType, BehaviorType::Floor);
}

TEST_F(RunnerTest, RunningOffAnEdgeHopsWithTheJumpForceOnTheFirstAirborneFrame) {
    Floor(-5, 3);
    ControllerPlayer* p = MakePlayer({0, 0.1f, 0});
    StartRace(p);
    float g = p->defaultGravity;
    bool wasGrounded = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        bool grounded = p->cc->isGrounded();
        // She starts slightly above the floor, so being in the air is not enough: the hop is
        // looked for when a grounded frame is followed by an airborne one.
        if (wasGrounded && !grounded) {
            Frames(1);  // the first frame that starts in the air
            // The hop is given first, then this frame's gravity.
            EXPECT_NEAR(p->vSpeed, p->jumpForce - g * static_cast<float>(kFrame), 1e-3);
            EXPECT_EQ(p->behaviorType, BehaviorType::Space);
            EXPECT_FALSE(p->jump);
            EXPECT_TRUE(p->animator->GetBool("isFalling"));
            Frames(10);
            EXPECT_GT(p->transform()->position().y, 0.3f);  // she rose
            return;
        }
        wasGrounded = grounded;
    }
    // Reached when 120 frames pass without such a change, since a hop that was found returns from
    // inside the loop.
    FAIL() << "she never left the ground";
}

TEST_F(RunnerTest, NothingMovesBeforeTheRaceRuns) {
    Floor();
    ControllerPlayer* p = MakePlayer({0, 0, 0});
    p->Activate();  // activated, but the level is not running yet
    Frames(30);
    // Exact equality means that gravity has not moved her either, though Activate was called.
    EXPECT_EQ(p->transform()->position(), Vector3(0, 0, 0));
}

// As in the steering fixture, the member initializer makes her before the body runs, which
// StartRace(p) depends on.
struct FlightTest : RunnerTest {
    FlightTest() {
        Floor(-5, 200);
        StartRace(p);
    }
    ControllerPlayer* p = MakePlayer({0, 0.1f, 0});
};

TEST_F(FlightTest, ASecondFlightEndsWithTheFirstAndItsOwnEndComesTwoSecondsLater) {
    p->ActivateFly();
    EXPECT_TRUE(p->flying);
    EXPECT_EQ(p->currentGravity, 0);
    EXPECT_TRUE(p->smokePoof->activeSelf());
    EXPECT_TRUE(p->veilGRP->activeSelf());
    EXPECT_TRUE(p->animator->GetBool("isFlying"));
    Seconds(2);
    p->ActivateFly();
    Seconds(1.95);
    EXPECT_TRUE(p->flying);
    Seconds(0.1);  // 4 s after the first activation
    EXPECT_FALSE(p->flying);
    EXPECT_FLOAT_EQ(p->currentGravity, 20);
    EXPECT_FALSE(p->smokePoof->activeSelf());
    EXPECT_TRUE(p->veilGRP->activeSelf());
    EXPECT_FALSE(p->animator->GetBool("isFlying"));
    // Each activation brings its own end 4 s later: begun at 0 and 2 s, they end at 4 and 6 s. The
    // odd value 33 makes the second end visible: it still stands at 5.95 s and is back to 20 by
    // 6.1 s.
    p->currentGravity = 33;  // something changes her gravity between the two ends
    Seconds(1.9);
    EXPECT_FLOAT_EQ(p->currentGravity, 33);
    Seconds(0.15);  // 6 s: the second pending end applies the flight's end again
    EXPECT_FLOAT_EQ(p->currentGravity, 20);
}

TEST_F(FlightTest, GravitySetDuringAFlightAppliesAtItsEnd) {
    p->ActivateFly();
    p->SetGravity(24);
    // During a flight the new gravity is held back for its end, so the current one stays 0.
    EXPECT_EQ(p->currentGravity, 0);
    Seconds(4.05);
    EXPECT_FALSE(p->flying);
    EXPECT_FLOAT_EQ(p->currentGravity, 24);
    p->SetGravity(30);  // on the ground it applies at once
    EXPECT_FLOAT_EQ(p->currentGravity, 30);
}

TEST_F(FlightTest, SheRunsFasterWhileFlying) {
    Seconds(0.5);
    p->ActivateFly();
    float z = p->transform()->position().z;
    Seconds(1);
    // 8 * 1.15 = 9.2, and the tolerance of 0.3 keeps that clear of the ordinary 8.
    EXPECT_NEAR(p->transform()->position().z - z, 8 * 1.15f, 0.3);
}

TEST_F(RunnerTest, OnABonusLevelSheIsFrozenUntilTheStartAndTheHorseRunsFromIt) {
    world.BeginBuild();
    GameObject* horseObject = world.CreateObject("Horse");
    auto* horse = horseObject->AddComponent<Animator>(AnimatorControllers::Horse());
    GameObject* runner = world.CreateObject("Player");
    runner->AddComponent<CharacterController>();
    auto* p = runner->AddComponent<ControllerPlayer>();
    p->animator = runner->AddComponent<Animator>(AnimatorControllers::Bride());
    // Set before EndBuild, because right after it, with no frame run, she must already be frozen.
    p->isBonusLevel = true;
    p->horseAnimator = horse;
    world.EndBuild();
    EXPECT_EQ(p->animator->speed, 0);
    EXPECT_FALSE(horse->GetBool("Run"));
    p->Activate();
    EXPECT_EQ(p->animator->speed, 1);
    EXPECT_TRUE(horse->GetBool("Run"));
}

TEST_F(RunnerTest, FloorContactEndsAJumpButNotAFlight) {
    Floor();
    ControllerPlayer* p = MakePlayer({0, 1.5f, 0});
    StartRace(p);
    p->behaviorType = BehaviorType::Fly;
    Seconds(1);
    EXPECT_TRUE(p->cc->isGrounded());
    EXPECT_EQ(p->behaviorType, BehaviorType::Fly);
    // The jump replaces the flight state with Space, and from there landing does lead back to
    // Floor.
    p->Jump(2);
    EXPECT_EQ(p->behaviorType, BehaviorType::Space);
    Seconds(1.5);
    EXPECT_EQ(p->behaviorType, BehaviorType::Floor);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(RunnerTest, GroundAlignmentFollowsASlopeAndLeavesHerAloneOverAGap) {
    GameObject* slope = Box("slope", {0, -0.5f, 0}, {10, 1, 10}, "Floor");
    slope->transform()->localRotation = Quaternion::Euler(-10, 0, 0);  // rising toward +z
    ControllerPlayer* p = MakePlayer({0, 0.1f, 0});
    Frames(2);
    Quaternion before = p->transform()->rotation();
    // Alignment gets up to 120 frames to settle. In the end she must have turned by more than 9 of
    // the slope's 10 degrees, with her up within half a degree of the slope's.
    for (int i = 0; i < 120; ++i) {
        p->GroundNormal();
        Frames(1);
    }
    EXPECT_NEAR(Vector3::Angle(p->transform()->up(), slope->transform()->up()), 0, 0.5f);
    EXPECT_GT(Quaternion::Angle(before, p->transform()->rotation()), 9);

    // At x = 20 she is well outside the slope, which is 10 wide around 0, so there is no ground
    // beneath her. The yaw of 30 given next would reveal a rotation being reset.
    ControllerPlayer* overGap = MakePlayer({20, 3, 0}, 8);
    overGap->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    Frames(2);
    Quaternion turned = overGap->transform()->rotation();
    overGap->GroundNormal();
    EXPECT_EQ(overGap->transform()->rotation(), turned);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(FlightTest, SceneEventsReachTheBridesOperationsByName) {
    for (const char* name : {"ControllerPlayer.ActivateFly", "ControllerPlayer.Fly",
                             "ControllerPlayer.GroundControlRotate", "ControllerPlayer.Lose", "Controller.SetSpace"})
        EXPECT_TRUE(OperationRegistry::Has(name)) << name;
    EXPECT_TRUE(OperationRegistry::Invoke("ControllerPlayer.ActivateFly", p->gameObject(), {}));
    EXPECT_TRUE(p->flying);
    // These calls build on each other: she is flying since the one above, so 26 goes to the
    // gravity for the flight's end. Lose comes last of her operations because it disables her.
    EXPECT_TRUE(OperationRegistry::Invoke("ControllerPlayer.SetGravity", p->gameObject(), EventArgument::Float(26)));
    EXPECT_FLOAT_EQ(p->flyEndGravity, 26);
    EXPECT_TRUE(OperationRegistry::Invoke("Controller.SetSpace", p->gameObject(), {}));
    EXPECT_FALSE(p->onGround);
    EXPECT_TRUE(OperationRegistry::Invoke("ControllerPlayer.Lose", p->gameObject(), {}));
    EXPECT_FALSE(p->activate);
    EXPECT_FALSE(p->enabled());
    EXPECT_FALSE(p->groundDetection->gameObject()->activeSelf());
    // An object without a bride refuses them.
    EXPECT_FALSE(OperationRegistry::Invoke("ControllerPlayer.ActivateFly", world.CreateObject("Nobody"), {}));
}

}  // namespace
}  // namespace game::testing
