// The analytics service: predefined level events, rewarded-video rewards and
// free-form events with up to three parameters. Every event goes to
// `events.jsonl` and then to the event-logged listeners; the events that
// matter for user acquisition (level complete, rewarded-video reward) also
// go to the user-acquisition listeners.
#pragma once

#include <functional>
#include <string>

#include "platform/sdk/game_event.h"
#include "platform/sdk/notification.h"
#include "platform/storage/json_value.h"

namespace engine {

class Analytics {
public:
    static constexpr double kInitializeDelay = 0.5;  // real seconds after the services start

    static void LogLevelStarted(int level, const std::string& levelName);
    static void LogLevelComplete(int level, float score);
    static void LogLevelFailed(int level, const std::string& levelName);
    static void LogLevelRestart(int level, const std::string& levelName);
    static void LogLevelSkipped(int level);
    static void LogRewardedVideoRewardReceived(const std::string& placement, int level);

    // Parameter names are sent exactly as given, trailing punctuation kept.
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& p1, const JsonValue& v1);
    static void LogEvent(const std::string& name, const std::string& p1, const JsonValue& v1, const std::string& p2,
                         const JsonValue& v2);
    static void LogEvent(const std::string& name, const std::string& p1, const JsonValue& v1, const std::string& p2,
                         const JsonValue& v2, const std::string& p3, const JsonValue& v3);

    // Fires once, when the service is ready; a listener added after that
    // is called at once.
    static void AddInitializedListener(std::function<void()> listener);
    static bool isInitialized();
    static Notification<const GameEvent&>& eventLogged();
    static Notification<const GameEvent&>& userAcquisitionEventLogged();

    // Engine side.
    static void Initialize();
    static void Reset();
};

}  // namespace engine
