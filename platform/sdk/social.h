// The social service: once initialized it takes the app events the game
// relays and appends each to `events.jsonl`; before that it drops them.
#pragma once

#include <optional>
#include <string>

#include "platform/storage/json_value.h"

namespace engine {

class Social {
public:
    static void Initialize();
    static bool IsInitialized();
    // False (and nothing written) while the service is not initialized.
    // `params` is an object of parameter names to values.
    static bool LogAppEvent(const std::string& name, std::optional<float> valueToSum, const JsonValue& params);

    static void Reset();
};

}  // namespace engine
