// Feeds arbitrary bytes to the input-script reader: a script comes back
// with an error or with gestures whose times and durations can be played.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.ok()) return 0;
    for (const auto& g : result->events)
        if (!std::isfinite(g.at) || g.at < 0 || !std::isfinite(g.seconds) || g.seconds < 0) std::abort();
    return 0;
}
