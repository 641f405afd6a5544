// How the level validator writes points and lengths in its messages: one
// decimal, so a message names a place a designer can find in the file.
#pragma once

#include <cstdio>
#include <string>

#include "platform/core/vector.h"

namespace game::validator_text {

inline std::string Format(engine::Vector3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

inline std::string Decimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace game::validator_text
