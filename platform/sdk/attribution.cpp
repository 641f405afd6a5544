/*
 * Checks the app token once at start and from then on passes event tokens to the event log. The
 * configuration is filled in by the caller beforehand; Start copies only the default tracker out
 * of it, so later changes to the configuration have no effect. Until a Start succeeds, TrackEvent
 * drops its event and returns false.
 */
#include "platform/sdk/attribution.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/sdk/event_log.h"

namespace engine {

namespace {

struct AttributionState {
    bool started = false;
    std::string defaultTracker;
};
AttributionState gState;

// Plain character ranges keep the test independent of the locale. "abc123" fails on its length of
// 6, and a single capital or dash fails a token of the right length.
bool IsValidToken(const std::string& token) {
    return token.size() == 12 && std::all_of(token.begin(), token.end(),
                                             [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

const char* EnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Production ? "production" : "sandbox";
}

}  // namespace

AttributionConfig::AttributionConfig(std::string appToken, AttributionEnvironment environment,
                                     bool allowSuppressLogLevel)
    : appToken_(std::move(appToken)), environment_(environment), allowSuppressLogLevel_(allowSuppressLogLevel) {}

// With suppression not allowed, asking for Suppress stores Assert, so the message about a refused
// token in Start still appears.
void AttributionConfig::SetLogLevel(AttributionLogLevel level) {
    // Suppression is only honoured when the configuration allows it.
    if (level == AttributionLogLevel::Suppress && !allowSuppressLogLevel_) level = AttributionLogLevel::Assert;
    logLevel_ = level;
}

void AttributionConfig::SetDefaultTracker(std::string tracker) { defaultTracker_ = std::move(tracker); }

bool Attribution::Start(const AttributionConfig& config) {
    // A repeated start reports success without looking at the new configuration, so the first
    // tracker stays. A refused token leaves the service stopped, and a later call with a valid one
    // can still start it.
    if (gState.started) return true;
    if (!IsValidToken(config.appToken_)) {
        if (config.logLevel_ != AttributionLogLevel::Suppress)
            Debug::Log("Attribution: the app token is not 12 lower-case letters and digits; not started");
        return false;
    }
    gState.started = true;
    gState.defaultTracker = config.defaultTracker_;
    if (config.logLevel_ == AttributionLogLevel::Verbose)
        Debug::Log(std::string("Attribution: started in ") + EnvironmentName(config.environment_) +
                   ", default tracker \"" + config.defaultTracker_ + "\"");
    return true;
}

bool Attribution::isStarted() { return gState.started; }
const std::string& Attribution::defaultTracker() { return gState.defaultTracker; }

bool Attribution::TrackEvent(const AttributionEvent& event) {
    if (!gState.started) return false;
    JsonValue fields = JsonValue::Object();
    fields.Set("token", event.eventToken);
    EventLog::Append("attribution", fields);
    return true;
}

void Attribution::Reset() { gState = AttributionState{}; }

}  // namespace engine
