// A clean app state for game tests (see run_state.h), and helpers to step a
// world by seconds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/level_controller.h"
#include "platform/core/debug.h"
#include "platform/scene/world.h"
#include "platform/sdk/event_log.h"
#include "platform/storage/json_value.h"
#include "tests/game/run_state.h"

namespace game::testing {

struct GameTest : ::testing::Test {
    GameTest() { ResetRunState(); }
    ~GameTest() override { ResetRunState(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Enough frames for the loading scene to bring a level in: its first
    // frame, the loader's, the level built a step a frame (about twenty
    // steps), the switch; and room for a few more steps.
    static constexpr int kLoadFrames = 32;

    // Debug lines written since the test began.
    std::vector<std::string> LogLines() const { return engine::Debug::Lines(); }

    // The analytics events (the "analytics" lines of the event log) with that name.
    std::vector<engine::JsonValue> Events(const std::string& name) const {
        std::vector<engine::JsonValue> out;
        for (const std::string& line : engine::EventLog::Lines()) {
            auto v = engine::JsonValue::Parse(line);
            if (!v || !v->Find("sdk") || v->Find("sdk")->stringValue() != "analytics") continue;
            const engine::JsonValue* n = v->Find("name");
            const engine::JsonValue* action = v->Find("action");
            if ((n && n->stringValue() == name) || (action && "level_" + action->stringValue() == name))
                out.push_back(*v);
        }
        return out;
    }

    engine::World world;
};

}  // namespace game::testing
