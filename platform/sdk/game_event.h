// One analytics event as the analytics service relays it to its listeners:
// a name and its parameters (an object of names to values, in order).
#pragma once

#include <string>

#include "platform/storage/json_value.h"

namespace engine {

struct GameEvent {
    std::string eventName;
    JsonValue eventParams = JsonValue::Object();
};

}  // namespace engine
