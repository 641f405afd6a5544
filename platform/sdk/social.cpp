/*
 * Guards the app events with one flag: until Initialize sets it, LogAppEvent returns before
 * building anything.
 */
#include "platform/sdk/social.h"

#include "platform/sdk/event_log.h"

namespace engine {

namespace {
bool gInitialized = false;
}

void Social::Initialize() { gInitialized = true; }
bool Social::IsInitialized() { return gInitialized; }

bool Social::LogAppEvent(const std::string& name, std::optional<float> valueToSum, const JsonValue& params) {
    if (!gInitialized) return false;
    JsonValue fields = JsonValue::Object();
    fields.Set("name", name);
    // Left out when absent, so a missing value stays distinct from a value of 0.
    if (valueToSum) fields.Set("value", JsonValue(*valueToSum));
    fields.Set("params", params.isObject() ? params : JsonValue::Object());
    EventLog::Append("social", fields);
    return true;
}

void Social::Reset() { gInitialized = false; }

}  // namespace engine
