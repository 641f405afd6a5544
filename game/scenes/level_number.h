// A level file's numbers are held as 32-bit floats. What is wrong with a
// JSON value as one, or null when it is fine: past a float's range the
// conversion is undefined, and in practice an infinity that breaks every
// bound built from it.
#pragma once

#include <cmath>
#include <limits>

#include "platform/storage/json_value.h"

namespace game {

inline const char* LevelNumberProblem(const engine::JsonValue& v) {
    if (!v.isNumber() || !std::isfinite(v.realValue())) return "expected a number";
    if (std::fabs(v.realValue()) > std::numeric_limits<float>::max()) return "number out of range";
    return nullptr;
}

}  // namespace game
