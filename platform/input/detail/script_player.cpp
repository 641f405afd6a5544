#include "platform/input/detail/script_player.h"

#include <algorithm>

#include "platform/core/screen.h"
#include "platform/input/input_module.h"

namespace engine {

namespace {
// Scripted pointers live on a device of their own, one finger per gesture,
// so overlapping gestures are separate touches.
constexpr int64_t kScriptDevice = -1000;
// Real time is a sum of frame times; a hair of tolerance keeps "at 0.1 s"
// on frame 6 and a 0.4 s drag at 24 frames, however the sum rounds.
constexpr double kTimeTolerance = 1e-9;

// Screen fractions (y down) to screen pixels (y up).
Vector2 ToPixels(Vector2 fraction) {
    return {fraction.x * static_cast<float>(Screen::width()),
            (1.0f - fraction.y) * static_cast<float>(Screen::height())};
}
}  // namespace

ScriptPlayer::ScriptPlayer(const InputScript& script) {
    for (const ScriptedGesture& g : script.events) gestures_.push_back({g});
}

bool ScriptPlayer::finished() const {
    return std::all_of(gestures_.begin(), gestures_.end(), [](const Playing& p) { return p.stage == Stage::Done; });
}

void ScriptPlayer::Step(InputModule& input, double now) {
    for (size_t i = 0; i < gestures_.size(); ++i) {
        Playing& p = gestures_[i];
        const ScriptedGesture& g = p.gesture;
        PointerId id{kScriptDevice, static_cast<int64_t>(i)};
        using Kind = ScriptedGesture::Kind;
        switch (p.stage) {
            case Stage::Waiting:
                if (now + kTimeTolerance < g.at) break;
                p.startedAt = now;
                if (g.kind == Kind::Press) {
                    input.Press(g.objectName);
                    p.stage = Stage::Done;
                    break;
                }
                if (g.kind == Kind::Type) {
                    input.Text(g.text);
                    p.stage = Stage::Done;
                    break;
                }
                if (g.kind == Kind::Key) {
                    // Down now, up on the next frame, so the frame sees a key press.
                    input.Key(g.key, true);
                    p.stage = Stage::Lifting;
                    break;
                }
                input.PointerDown(id, ToPixels(g.from));
                p.stage = g.kind == Kind::Tap ? Stage::Lifting : g.kind == Kind::Hold ? Stage::Holding : Stage::Moving;
                break;
            case Stage::Holding:
                if (now - p.startedAt + kTimeTolerance >= g.seconds) {
                    input.PointerUp(id, ToPixels(g.from));
                    p.stage = Stage::Done;
                }
                break;
            case Stage::Moving: {
                // Linear in real time from the frame the finger went down.
                double elapsed = now - p.startedAt + kTimeTolerance;
                double f = g.seconds > 0 && elapsed < g.seconds ? elapsed / g.seconds : 1.0;
                Vector2 at = g.from + (g.to - g.from) * static_cast<float>(f);
                if (f >= 1.0) at = g.to;
                input.PointerMove(id, ToPixels(at));
                if (f >= 1.0) p.stage = Stage::Lifting;
                break;
            }
            case Stage::Lifting:
                if (g.kind == Kind::Key) {
                    input.Key(g.key, false);
                    p.stage = Stage::Done;
                    break;
                }
                input.PointerUp(id, ToPixels(g.kind == Kind::Drag ? g.to : g.from));
                p.stage = Stage::Done;
                break;
            case Stage::Done:
                break;
        }
    }
}

}  // namespace engine
