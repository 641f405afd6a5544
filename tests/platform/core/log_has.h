// Whether a debug line written since the log was last cleared contains
// `part`: for tests that check what a failure says.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/debug.h"

namespace engine::testing {

inline bool LogHas(std::string_view part) {
    for (const std::string& line : Debug::Lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace engine::testing
