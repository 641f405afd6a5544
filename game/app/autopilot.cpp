#include "game/app/autopilot.h"

#include "game/app/ui_press.h"
#include "game/scenes/level_screen.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"

namespace game {

namespace {
constexpr engine::PointerId kFinger{99, 0};  // the bot's own finger, apart from scripted ones
}

const std::vector<std::string>& Autopilot::ButtonsInOrder() {
    namespace n = screen_names;
    static const std::vector<std::string> names = {n::kOkButton,   n::kNextButton,  n::kRetryButton,
                                                   n::kPlayButton, n::kPlayButton2, n::kStartArea};
    return names;
}

void Autopilot::AfterFrame() {
    double now = engine::Time::realtimeAsDouble();
    if (fingerDown_) {
        input_.PointerUp(kFinger, lastPosition_);
        fingerDown_ = false;
        return;
    }
    if (now - lastTapAt_ < kPauseBetweenTaps) return;
    for (const std::string& name : ButtonsInOrder()) {
        engine::Button* b = FindPressableButton(world_, name);
        if (!b) continue;
        auto at = ScreenCentre(*b);
        if (!at) continue;
        input_.PointerDown(kFinger, *at);
        lastPosition_ = *at;
        fingerDown_ = true;
        lastTapAt_ = now;
        return;
    }
}

}  // namespace game
