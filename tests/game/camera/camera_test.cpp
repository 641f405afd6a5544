/*
 * Runs a small world in fixed steps of 1/60 s and checks where the camera is after a given time.
 * Scene builds the camera, the start area and, on request, an intro framing; a test then starts
 * the game or sets a target, lets frames pass and compares poses. Delays are tested from both
 * sides, just before and just after the moment they end.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "game/camera/ab_test_controller.h"
#include "game/camera/camera_start_position.h"
#include "game/camera/look_at.h"
#include "game/camera/player_camera_target.h"
#include "game/camera/simple_follow_cam.h"
#include "game/common/run_state.h"
#include "game/flow/level_controller.h"
#include "game/flow/touch_down.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"

namespace game {
namespace {

using namespace engine;

struct CameraTest : ::testing::Test {
    // Time and the run state are static and shared by all tests, so they are reset before and
    // after each one.
    CameraTest() {
        Time::Reset();
        RunState::Reset();
    }
    ~CameraTest() override {
        Time::Reset();
        RunState::Reset();
    }

    World world;
    const Vector3 racePosition{0, 4, -5};
    const Quaternion raceRotation = Quaternion::Euler(20, 0, 0);

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame; without it a product such as 26.999 would be cut to
    // 26 and not 27.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    GameObject* Node(const std::string& name, Vector3 at, Quaternion rotation = Quaternion::identity()) {
        GameObject* o = world.CreateObject(name);
        o->transform()->SetPositionAndRotation(at, rotation);
        return o;
    }

    // The main camera in its race pose, the start area and, when asked, the intro framing.
    SimpleFollowCam* Scene(bool withIntro) {
        world.BeginBuild();
        GameObject* cam = Node("Main Camera", racePosition, raceRotation);
        cam->AddComponent<Camera>();
        auto* follow = cam->AddComponent<SimpleFollowCam>();
        touchDown = world.CreateObject("StartArea")->AddComponent<TouchDown>();
        if (withIntro) {
            intro = Node("CameraIntro", {3, 8, -12}, Quaternion::Euler(35, 10, 0));
            // The framing is set before EndBuild, so it is in place when the scene is finished.
            world.CreateObject("ABTestController")->AddComponent<ABTestController>()->cameraStartRef =
                intro->transform();
        }
        world.EndBuild();
        return follow;
    }

    // Both are null until Scene has run, and intro stays null without the intro framing.
    TouchDown* touchDown = nullptr;
    GameObject* intro = nullptr;
};

TEST_F(CameraTest, TheIntroHoldsUntilHalfASecondAfterTheTapThenGlidesToTheRacePoseAndSnaps) {
    SimpleFollowCam* follow = Scene(true);
    Transform* cam = follow->transform();
    // The follow camera keeps the race pose as its default although the camera already stands at
    // the intro framing; the glide needs it as its goal.
    EXPECT_EQ(follow->defaultPosition, racePosition);
    EXPECT_LT(Quaternion::Angle(follow->defaultRotation, raceRotation), 1e-3f);
    EXPECT_EQ(cam->position(), intro->transform()->position());
    EXPECT_FALSE(follow->enabled());
    Seconds(1);
    EXPECT_EQ(cam->position(), intro->transform()->position());

    touchDown->StartGame();
    Seconds(0.45);
    EXPECT_EQ(cam->position(), intro->transform()->position());
    EXPECT_EQ(cam->rotation(), intro->transform()->rotation());

    float previous = Vector3::Distance(cam->position(), racePosition);
    int frames = 0;
    // The glide is over when its component is gone. The cap of 240 frames ends the loop if that
    // does not happen.
    while (world.FindObjectOfType<CameraStartPosition>() && frames < 4 * 60) {
        Frames(1);
        ++frames;
        float now = Vector3::Distance(cam->position(), racePosition);
        if (now == 0) {
            // It snaps once it has come within 0.1.
            EXPECT_LE(previous, 0.1f);
            // A second frame at distance 0 would find previous at 0 and fail, so the component has
            // to be gone by the end of the frame that snaps.
            EXPECT_GT(previous, 0);
        } else {
            // The camera may not move away from its goal; the small margin is for rounding.
            EXPECT_LT(now, previous + 1e-5f);
        }
        previous = now;
    }
    // At most the 0.05 s left of the wait and 2.5 s of gliding: 2.55 × 60 is 153 frames, with one
    // to spare.
    EXPECT_LE(frames, static_cast<int>((0.05 + 2.5) * 60) + 1);
    EXPECT_EQ(cam->position(), racePosition);
    EXPECT_EQ(cam->rotation(), follow->defaultRotation);
    EXPECT_TRUE(follow->enabled());
    EXPECT_EQ(world.FindObjectOfType<CameraStartPosition>(), nullptr);
}

TEST_F(CameraTest, WithoutIntroFramingTheCameraFollowsFromTheStart) {
    SimpleFollowCam* follow = Scene(false);
    GameObject* anchor = Node("CameraTarget", {0, 4, 10});
    follow->playerTarget = anchor->transform();
    EXPECT_TRUE(follow->enabled());
    touchDown->StartGame();
    // The anchor is 15 ahead, from z −5 to z 10, and one frame covers 12/60 = 0.2 of that, so z −2
    // is expected.
    Vector3 before = follow->transform()->position();
    Frames(1);
    // Exponential smoothing toward the anchor: 12 × frame time of the way each frame.
    Vector3 expected = Vector3::Lerp(before, anchor->transform()->position(), 12.0f / 60);
    EXPECT_NEAR(Vector3::Distance(follow->transform()->position(), expected), 0, 1e-4);
    // Each frame leaves 0.8 of the distance, so after 120 more frames practically nothing of the
    // 15 remains.
    Seconds(2);
    EXPECT_NEAR(Vector3::Distance(follow->transform()->position(), anchor->transform()->position()), 0, 1e-3);
}

TEST_F(CameraTest, TheEndGlideLastsThreeSecondsAndThenTheCameraStaysStill) {
    SimpleFollowCam* follow = Scene(false);
    GameObject* lane = Node("ThrowLane", {10, 6, 40}, Quaternion::Euler(30, 90, 0));
    // The duration asked for does not take effect; the glide keeps its 3 s.
    follow->SetCameraLerpDuration(0.05f);
    EXPECT_FLOAT_EQ(follow->lerpDuration, 3);
    follow->SetCameraLevelEndTransform(lane->transform());
    float start = Vector3::Distance(follow->transform()->position(), lane->transform()->position());
    Seconds(0.1);  // it eases in
    EXPECT_GT(Vector3::Distance(follow->transform()->position(), lane->transform()->position()), start / 2);
    // Now 171 of the 180 frames have passed, so the glide is nearly done but still running.
    Seconds(2.75);
    // Still gliding near the end: a moved framing pulls it along.
    lane->transform()->SetPosition({12, 6, 40});
    Vector3 before = follow->transform()->position();
    Frames(2);
    // The lane moved by 2, and the camera has to follow to within 0.05 in two frames. It can do so
    // only if the glide reads the lane's current pose and not one kept from the start.
    EXPECT_GT(Vector3::Distance(follow->transform()->position(), before), 0.5f);
    EXPECT_NEAR(Vector3::Distance(follow->transform()->position(), lane->transform()->position()), 0, 0.05f);
    Seconds(0.2);  // past 3 s the camera stays where it is
    Vector3 settled = follow->transform()->position();
    lane->transform()->SetPosition({-20, 0, 0});
    Seconds(1);
    EXPECT_EQ(follow->transform()->position(), settled);
}

TEST_F(CameraTest, TheCloseUpCameraIsPlacedAtOnceAndEnabledHalfASecondLater) {
    GameObject* parent = Node("Bride", {2, 0, 30}, Quaternion::Euler(0, 90, 0));
    GameObject* o = world.CreateObject("PlayerCameraTarget", parent->transform());
    auto* camera = o->AddComponent<Camera>();
    // Switched off first, so that only the target can be what enables it later.
    camera->SetEnabled(false);
    auto* target = o->AddComponent<PlayerCameraTarget>();
    target->Acivate();
    // The pose is checked relative to the parent, so the bride's own place and turn do not matter.
    EXPECT_EQ(o->transform()->localPosition, Vector3(-1.3f, 2.08f, 6.95f));
    Vector3 e = o->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 9.2f, 1e-3);
    EXPECT_NEAR(e.y, 168, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    Seconds(0.45);
    EXPECT_FALSE(camera->enabled());
    Seconds(0.1);
    EXPECT_TRUE(camera->enabled());
}

TEST_F(CameraTest, LookAtTurnsItsObjectToTheCamera) {
    Scene(false);
    GameObject* flag = Node("Flag", {5, 1, 10});
    flag->AddComponent<LookAt>();
    Frames(2);
    // The dot product of two unit vectors is 1 only when they point the same way; the tolerance
    // allows a little under 1°.
    Vector3 toCamera = (racePosition - flag->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Dot(flag->transform()->forward(), toCamera), 1, 1e-4);
}

}  // namespace
}  // namespace game
