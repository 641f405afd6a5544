// A world with the input module on a 540 × 960 screen, stepped at the
// headless frame time, and a record of what Input reported each frame.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/scene/world.h"

namespace testing_input {

struct Seen {
    double realtime = 0;
    std::vector<engine::Touch> touches;
    bool down = false, held = false, up = false;
    engine::Vector2 mouse;
};

class InputFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Screen::SetSize(540, 960);
        world.AddModule(&input);
    }
    void TearDown() override { world.RemoveModule(&input); }

    Seen Frame() {
        world.Frame(1.0 / 60.0);
        Seen s;
        s.realtime = engine::Time::realtimeAsDouble();
        for (int i = 0; i < engine::Input::touchCount(); ++i) s.touches.push_back(engine::Input::GetTouch(i));
        s.down = engine::Input::GetMouseButtonDown(0);
        s.held = engine::Input::GetMouseButton(0);
        s.up = engine::Input::GetMouseButtonUp(0);
        s.mouse = engine::Input::mousePosition();
        return s;
    }
    std::vector<Seen> Frames(int n) {
        std::vector<Seen> out;
        for (int i = 0; i < n; ++i) out.push_back(Frame());
        return out;
    }
    // The frames from the first one with a touch on.
    static std::vector<Seen> FromFirstTouch(const std::vector<Seen>& frames) {
        for (size_t i = 0; i < frames.size(); ++i)
            if (!frames[i].touches.empty()) return {frames.begin() + static_cast<long>(i), frames.end()};
        return {};
    }

    engine::World world;
    engine::InputModule input;
};

}  // namespace testing_input
