// The animator driving the bride's own state machine on a standard rig:
// speed, root motion and the rest pose, with the clips the game plays.
#include <gtest/gtest.h>

#include "game/art/anim/animator_controllers.h"
#include "platform/anim/animator.h"
#include "platform/core/mathf.h"
#include "tests/platform/anim/rig_fixture.h"

using namespace engine;
using namespace testing_anim;

namespace {

TEST(AnimatorSpeed, ZeroFreezesThePoseAndOneResumes) {
    RigFixture f;
    GameObject* bride = f.MakeCharacter();
    auto* anim = bride->AddComponent<Animator>(AnimatorControllers::Bride());
    anim->SetBool("isRunning", true);
    f.Frames(20);
    ASSERT_EQ(anim->currentStateName(), "Run");
    Transform* leg = f.Bone(bride, "Hips/UpperLeg.L");
    anim->speed = 0;
    f.Frames(1);
    Quaternion frozen = leg->localRotation;
    float frozenTime = anim->normalizedTime();
    f.Frames(30);
    EXPECT_LT(Quaternion::Angle(leg->localRotation, frozen), 0.01f);
    EXPECT_EQ(anim->normalizedTime(), frozenTime);
    // A change of flags while frozen starts no visible motion either.
    anim->SetBool("isRunning", false);
    f.Frames(30);
    EXPECT_LT(Quaternion::Angle(leg->localRotation, frozen), 0.01f);

    anim->speed = 1;
    f.Frames(5);
    EXPECT_GT(Quaternion::Angle(leg->localRotation, frozen), 0.5f);
}

TEST(AnimatorRootMotion, TheWalkMovesTheCharacterOnlyWhenOn) {
    struct Case {
        bool rootMotion;
        float yaw;
        Vector3 expectedAfterTwoSeconds;
    };
    // The walk carries her 1.3 units a second along her own forward.
    const Case cases[] = {
        {false, 0, {0, 0, 0}},
        {true, 0, {0, 0, 2.6f}},
        {true, 90, {2.6f, 0, 0}},
    };
    for (const Case& c : cases) {
        RigFixture f;
        GameObject* bride = f.MakeCharacter();
        bride->transform()->localRotation = Quaternion::Euler(0, c.yaw, 0);
        auto* anim = bride->AddComponent<Animator>(AnimatorControllers::Bride());
        anim->applyRootMotion = c.rootMotion;
        anim->SetBool("isWalking", true);
        f.Frames(1);
        ASSERT_EQ(anim->currentStateName(), "Walk");
        // Let the cross-fade from idle finish, then measure two whole seconds.
        f.Frames(30);
        Vector3 start = bride->transform()->position();
        f.Frames(120);
        Vector3 moved = bride->transform()->position() - start;
        EXPECT_NEAR(moved.x, c.expectedAfterTwoSeconds.x, 0.02f) << "root motion " << c.rootMotion << " yaw " << c.yaw;
        EXPECT_NEAR(moved.y, 0, 1e-4f);
        EXPECT_NEAR(moved.z, c.expectedAfterTwoSeconds.z, 0.02f) << "root motion " << c.rootMotion << " yaw " << c.yaw;
    }
}

// A model under a character's object moves the character when it names it
// as the target, and stays where it sits on her.
TEST(AnimatorRootMotion, TheWalkOfAModelMovesTheCharacterItNames) {
    RigFixture f;
    GameObject* runner = f.world.CreateObject("Runner");
    GameObject* bride = f.MakeCharacter();
    bride->transform()->SetParent(runner->transform(), false);
    auto* anim = bride->AddComponent<Animator>(AnimatorControllers::Bride());
    anim->applyRootMotion = true;
    anim->rootMotionTarget = runner->transform();
    anim->SetBool("isWalking", true);
    f.Frames(31);
    Vector3 start = runner->transform()->position();
    f.Frames(120);
    EXPECT_NEAR((runner->transform()->position() - start).z, 2.6f, 0.02f);
    EXPECT_NEAR(bride->transform()->localPosition.magnitude(), 0, 1e-5f);
}

TEST(AnimatorBones, BonesGoBackToRestWhenNoClipDrivesThem) {
    RigFixture f;
    GameObject* bride = f.MakeCharacter();
    Transform* knee = f.Bone(bride, "Hips/UpperLeg.L/LowerLeg.L");
    Vector3 rest = knee->localPosition;
    auto* anim = bride->AddComponent<Animator>(AnimatorControllers::Bride());
    anim->SetBool("isRunning", true);
    f.Frames(30);
    EXPECT_GT(Quaternion::Angle(knee->localRotation, Quaternion::identity()) +
                  Quaternion::Angle(f.Bone(bride, "Hips/UpperLeg.L")->localRotation, Quaternion::identity()),
              1.0f);
    EXPECT_EQ(knee->localPosition, rest) << "offsets add to the rest pose, they do not replace it";
}

}  // namespace
