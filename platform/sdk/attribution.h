// The attribution service: configured with the app token, started once, and
// then records every tracked event token in `events.jsonl`. The app token
// comes from the build's settings and is never written to a log or a file.
#pragma once

#include <string>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

class AttributionConfig {
public:
    AttributionConfig(std::string appToken, AttributionEnvironment environment, bool allowSuppressLogLevel);
    void SetLogLevel(AttributionLogLevel level);
    void SetDefaultTracker(std::string tracker);

    AttributionEnvironment environment() const { return environment_; }
    AttributionLogLevel logLevel() const { return logLevel_; }
    const std::string& defaultTracker() const { return defaultTracker_; }

private:
    friend class Attribution;
    std::string appToken_;  // secret: never printed
    AttributionEnvironment environment_;
    bool allowSuppressLogLevel_;
    AttributionLogLevel logLevel_ = AttributionLogLevel::Info;
    std::string defaultTracker_;
};

struct AttributionEvent {
    explicit AttributionEvent(std::string token) : eventToken(std::move(token)) {}
    std::string eventToken;
};

class Attribution {
public:
    // Refuses (with a log line that does not show it) a token that is not
    // 12 lower-case letters and digits.
    static bool Start(const AttributionConfig& config);
    static bool isStarted();
    // Dropped until the service has started.
    static bool TrackEvent(const AttributionEvent& event);
    static const std::string& defaultTracker();

    // The build's settings (CMake cache values ALTAR_ATTRIBUTION_TOKEN and
    // ALTAR_ATTRIBUTION_TRACKER).
    static std::string BuildAppToken();
    static std::string BuildDefaultTracker();

    static void Reset();
};

}  // namespace engine
