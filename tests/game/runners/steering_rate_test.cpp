// The same swipe turns the bride as far at any frame rate and on any screen:
// a scripted drag (through the real input path) at 20, 30, 60 and 120 fps,
// on the 540-pixel-wide window and on one twice as wide, turns her by the
// drag's share of the screen width × 540 ÷ (101 − rotateSpeed) degrees, as
// the 60 fps game on the 540-pixel window always has.
#include <cmath>
#include <string>

#include "platform/core/screen.h"
#include "platform/input/input_script.h"
#include "tests/game/runners/runner_fixture.h"

namespace game::testing {
namespace {

// One run on a fresh world: a flat floor, the bride racing on it, one drag.
struct SteeringRun : RunnerTest {
    void TestBody() override {}

    float Turn(double frameTime, int width, int height, const std::string& drag) {
        Screen::SetSize(width, height);
        Floor(-5, 300);
        ControllerPlayer* p = MakePlayer({0, 0.1f, 0});
        p->rotateSpeed = 90;
        StartRace(p);
        auto script = InputScript::Parse(R"({"events":[{"at":0.5,"drag":)" + drag + "}]}");
        EXPECT_TRUE(script.ok()) << script.error();
        input.PlayScript(script.value());
        auto yaw = [p] {
            float y = p->transform()->eulerAngles().y;
            return y > 180 ? y - 360 : y;
        };
        float before = 0;
        for (double t = 0; t < 2.5; t += frameTime) {
            if (std::fabs(t - 0.45) < frameTime / 2) before = yaw();  // settled on the floor, before the drag
            world.Frame(frameTime);
        }
        Screen::SetSize(540, 960);
        return yaw() - before;
    }
};

TEST(SteeringRate, TheSameDragTurnsHerAsFarAtAnyFrameRateAndScreenWidth) {
    struct Drag {
        const char* name;
        std::string json;
        float degrees;  // at 60 fps on the 540-pixel window: pixels ÷ 11
    };
    // 0.1 of the width in 0.5 s is 1.8 pixels a frame at 60 fps on the
    // 540-pixel window, and below the dead zone per frame at 120 fps unless
    // the drag is read as a rate.
    const Drag drags[] = {
        {"slow", R"({"from":[0.5,0.6],"to":[0.6,0.6],"seconds":0.5})", 54.0f / 11},
        {"fast left", R"({"from":[0.6,0.6],"to":[0.2,0.6],"seconds":0.3})", -216.0f / 11},
    };
    struct Size {
        int width, height;
    };
    for (const Drag& d : drags)
        for (Size size : {Size{540, 960}, Size{1080, 1920}})
            for (int fps : {20, 30, 60, 120}) {
                SteeringRun run;
                float turn = run.Turn(1.0 / fps, size.width, size.height, d.json);
                EXPECT_NEAR(turn, d.degrees, 0.02f)
                    << d.name << " at " << fps << " fps on " << size.width << "x" << size.height;
            }
}

TEST(SteeringRate, AtSixtyFramesASecondOnTheDefaultWindowTheDragIsPixelsOverTheSensitivity) {
    // The turn per frame is the drag per frame ÷ (101 − rotateSpeed).
    EXPECT_FLOAT_EQ(ControllerPlayer::DragDegrees(11, 1, 90, 540), 1);
    EXPECT_FLOAT_EQ(ControllerPlayer::DragDegrees(1, 1, 100, 540), 1);
    // The same share of a wider screen, or the same finger speed over a longer frame.
    EXPECT_FLOAT_EQ(ControllerPlayer::DragDegrees(22, 1, 90, 1080), 1);
    EXPECT_FLOAT_EQ(ControllerPlayer::DragDegrees(33, 3, 90, 540), 1);
}

}  // namespace
}  // namespace game::testing
