/*
 * Turns each logging call into two things: a line for the event log and a GameEvent for listeners.
 * The line is written first, so it is already there when a listener reacts. Level events and
 * free-form events have their own shared helpers, while the video reward builds both forms itself;
 * all of them end in Relay, which picks the listener lists. Logging does not wait for Initialize,
 * which only releases the listeners waiting for readiness.
 */
#include "platform/sdk/analytics.h"

#include <vector>

#include "platform/sdk/event_log.h"

namespace engine {

namespace {

struct AnalyticsState {
    bool initialized = false;
    std::vector<std::function<void()>> initializedListeners;
    Notification<const GameEvent&> eventLogged;
    Notification<const GameEvent&> uaEventLogged;
};

AnalyticsState& State() {
    static AnalyticsState s;
    return s;
}

// The general listeners hear a user-acquisition event before the user-acquisition ones do.
void Relay(const GameEvent& event, bool userAcquisition) {
    State().eventLogged.Invoke(event);
    if (userAcquisition) State().uaEventLogged.Invoke(event);
}

// The level events' names and parameters are this service's own; the line
// in events.jsonl keeps the layout the tools read.
void LevelEvent(const char* action, int level, const JsonValue& arg, const char* argName, bool userAcquisition) {
    JsonValue fields = JsonValue::Object();
    fields.Set("kind", "level");
    fields.Set("action", action);
    fields.Set("level", level);
    fields.Set("arg", arg);
    EventLog::Append("analytics", fields);

    GameEvent event{std::string("level_") + action};
    event.eventParams.Set("level", level);
    if (argName) event.eventParams.Set(argName, arg);
    Relay(event, userAcquisition);
}

// The parameters are used twice, so they go into the log line first and are moved into the event
// last; moving them earlier would leave the line without them.
void FreeForm(const std::string& name, JsonValue params) {
    JsonValue fields = JsonValue::Object();
    fields.Set("kind", "event");
    fields.Set("name", name);
    fields.Set("params", params);
    EventLog::Append("analytics", fields);
    Relay(GameEvent{name, std::move(params)}, false);
}

}  // namespace

void Analytics::LogLevelStarted(int level, const std::string& levelName) {
    LevelEvent("started", level, levelName, "level_name", false);
}
void Analytics::LogLevelComplete(int level, float score) {
    LevelEvent("complete", level, JsonValue(score), "score", true);
}
void Analytics::LogLevelFailed(int level, const std::string& levelName) {
    LevelEvent("failed", level, levelName, "level_name", false);
}
void Analytics::LogLevelRestart(int level, const std::string& levelName) {
    LevelEvent("restart", level, levelName, "level_name", false);
}
void Analytics::LogLevelSkipped(int level) { LevelEvent("skipped", level, JsonValue(), nullptr, false); }

// The two forms carry different names: "rv_reward" is the kind in the log line,
// "rv_reward_received" the name listeners see. Code that matches on either must use the right one.
void Analytics::LogRewardedVideoRewardReceived(const std::string& placement, int level) {
    JsonValue fields = JsonValue::Object();
    fields.Set("kind", "rv_reward");
    fields.Set("placement", placement);
    fields.Set("level", level);
    EventLog::Append("analytics", fields);
    GameEvent event{"rv_reward_received"};
    event.eventParams.Set("placement", placement);
    event.eventParams.Set("level", level);
    Relay(event, true);
}

void Analytics::LogEvent(const std::string& name) { FreeForm(name, JsonValue::Object()); }

void Analytics::LogEvent(const std::string& name, const std::string& p1, const JsonValue& v1) {
    JsonValue params = JsonValue::Object();
    params.Set(p1, v1);
    FreeForm(name, std::move(params));
}

void Analytics::LogEvent(const std::string& name, const std::string& p1, const JsonValue& v1, const std::string& p2,
                         const JsonValue& v2) {
    JsonValue params = JsonValue::Object();
    params.Set(p1, v1);
    params.Set(p2, v2);
    FreeForm(name, std::move(params));
}

void Analytics::LogEvent(const std::string& name, const std::string& p1, const JsonValue& v1, const std::string& p2,
                         const JsonValue& v2, const std::string& p3, const JsonValue& v3) {
    JsonValue params = JsonValue::Object();
    params.Set(p1, v1);
    params.Set(p2, v2);
    params.Set(p3, v3);
    FreeForm(name, std::move(params));
}

// An empty function is ignored here, since calling it later from Initialize would throw.
void Analytics::AddInitializedListener(std::function<void()> listener) {
    if (!listener) return;
    if (State().initialized) {
        listener();
        return;
    }
    State().initializedListeners.push_back(std::move(listener));
}

bool Analytics::isInitialized() { return State().initialized; }
Notification<const GameEvent&>& Analytics::eventLogged() { return State().eventLogged; }
Notification<const GameEvent&>& Analytics::userAcquisitionEventLogged() { return State().uaEventLogged; }

// Later calls do nothing until Reset. The flag is set before the listeners run and the list is
// moved out, so a listener that adds another has it called at once and the loop's list stays
// unchanged.
void Analytics::Initialize() {
    AnalyticsState& s = State();
    if (s.initialized) return;
    s.initialized = true;
    auto listeners = std::move(s.initializedListeners);
    s.initializedListeners.clear();
    for (auto& l : listeners) l();
}

// Also drops the subscribers of both notifications, so they have to subscribe again. The state is
// assigned in place, so references from eventLogged() still refer to the live object.
void Analytics::Reset() { State() = AnalyticsState{}; }

}  // namespace engine
