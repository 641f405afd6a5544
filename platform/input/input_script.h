// Scripted input for headless and test runs: taps, drags, holds and button
// presses at given real times. Positions are screen fractions as the command
// line gives them (0..1, x right, y DOWN); the player converts them.
//
// JSON form: {"events":[{"at":0.5,"tap":[0.5,0.8]},
//   {"at":3,"drag":{"from":[0.5,0.7],"to":[0.3,0.7],"seconds":0.4}},
//   {"at":4,"hold":{"at":[0.5,0.7],"seconds":2}}, {"at":9,"press":"NAME"},
//   {"at":10,"type":"Ayşe"}, {"at":11,"key":"Return"}]}
// "type" hands text (UTF-8) to the focused field, as a keyboard would;
// "key" presses and releases one editing key (KeyNames lists them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/status.h"
#include "platform/core/vector.h"
#include "platform/input/input.h"

namespace engine {

struct ScriptedGesture {
    enum class Kind { Tap, Drag, Hold, Press, Type, Key };
    Kind kind = Kind::Tap;
    double at = 0;           // real seconds since start
    Vector2 from, to;        // screen fractions; a tap or hold uses `from`
    double seconds = 0;      // drag or hold duration
    std::string objectName;  // press
    std::string text;        // type: the UTF-8 text
    KeyCode key = KeyCode::Return;  // key
};

struct InputScript {
    std::vector<ScriptedGesture> events;

    // A malformed script is an error naming the first fault, never a crash.
    static Result<InputScript> Parse(std::string_view json);
    // A regular file of at most kMaxBytes.
    static Result<InputScript> Load(const std::string& path);

    static constexpr size_t kMaxBytes = size_t{16} << 20;
};

}  // namespace engine
