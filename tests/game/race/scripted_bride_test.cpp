/*
 * Drives a self-running bride along a floor and off a ledge, checking her speed, her hop and her
 * turn. MakeFake wires the components and values between BeginBuild and EndBuild. She stays idle
 * until Activate is called, so each test activates her before stepping time and reading her
 * transform and animator.
 */
#include "game/runners/controller_fake.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

struct ScriptedBrideTest : RaceTest {
    ControllerFake* MakeFake(Vector3 feet) {
        world.BeginBuild();
        GameObject* o = world.CreateObject("ScriptedBride");
        o->tag = "Bridge";
        o->transform()->localPosition = feet;
        auto* cc = o->AddComponent<CharacterController>();
        cc->radius = 0.3f;
        cc->height = 1.7f;
        cc->center = {0, 0.87f, 0};
        auto* fake = o->AddComponent<ControllerFake>();
        fake->controllerId = 1;  // whatever the scene says, she counts as the player's
        fake->animator = o->AddComponent<Animator>(AnimatorControllers::Bride());
        fake->speed = 6;
        fake->defaultGravity = 20;
        world.EndBuild();
        return fake;
    }
};

TEST_F(ScriptedBrideTest, SheRunsStraightUnderGravityWithNobodySteering) {
    Floor(-5, 100);
    ControllerFake* fake = MakeFake({0, 0.05f, 0});
    // The 1 written in MakeFake has already been replaced by 0 when the build ends.
    EXPECT_EQ(fake->controllerId, 0);
    Seconds(0.5);
    EXPECT_NEAR(fake->transform()->position().z, 0, 1e-4);  // idle until started
    fake->Activate();
    EXPECT_TRUE(fake->animator->GetBool("isRunning"));
    Seconds(1);
    // Sampling after a second of running leaves the start-up out: at speed 6 the next second
    // covers about 6 units.
    float z = fake->transform()->position().z;
    Seconds(1);
    EXPECT_NEAR(fake->transform()->position().z - z, 6, 0.3);
    EXPECT_NEAR(fake->transform()->position().x, 0, 0.05);
    EXPECT_TRUE(fake->cc->isGrounded() || fake->transform()->position().y < 0.1f);
}

TEST_F(ScriptedBrideTest, SheHopsOffAnEdgeAndSpinsWhenTheOnboardingAsks) {
    Box("ledge", {0, -0.5f, 0}, {6, 1, 6}, "Floor");
    ControllerFake* fake = MakeFake({0, 0.05f, 0});
    fake->Activate();
    // An upward speed of 3 against gravity 20 peaks 9 / 40 = 0.225 above the edge, hence the 0.15
    // threshold.
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        top = std::max(top, fake->transform()->position().y);
    }
    EXPECT_GT(top, 0.15f);  // the hop of 3 as she leaves the ledge
    EXPECT_EQ(fake->behaviorType, BehaviorType::Space);
    EXPECT_TRUE(fake->animator->GetBool("isFalling"));

    ControllerFake* spinner = MakeFake({10, 0.05f, 0});
    spinner->rotateRun = true;
    spinner->Activate();
    Seconds(1);
    float yaw = spinner->transform()->eulerAngles().y;
    // Euler angles may read 340 for a turn of -20, so values above 180 are shifted down by 360.
    EXPECT_NEAR(yaw > 180 ? yaw - 360 : yaw, -20, 1);
}

}  // namespace
}  // namespace game::testing
