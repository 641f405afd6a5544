// Plays an input script into the input module frame by frame: each gesture
// starts on the first frame at or after its time and lays down the raw
// events a finger would make. Private to the input module.
#pragma once

#include <vector>

#include "platform/input/input_script.h"

namespace engine {

class InputModule;

class ScriptPlayer {
public:
    explicit ScriptPlayer(const InputScript& script);
    // Queues what is due at real time `now`; one step per gesture per frame.
    void Step(InputModule& input, double now);
    bool finished() const;

private:
    enum class Stage { Waiting, Holding, Moving, Lifting, Done };
    struct Playing {
        ScriptedGesture gesture;
        Stage stage = Stage::Waiting;
        double startedAt = 0;
    };
    std::vector<Playing> gestures_;
};

}  // namespace engine
