#include "platform/sdk/event_log.h"

#include <cstdio>

#include "platform/core/debug.h"
#include "platform/core/time.h"

namespace engine {

namespace {
struct LogState {
    std::vector<std::string> lines;
    std::FILE* file = nullptr;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void EventLog::Append(const std::string& sdk, const JsonValue& fields) {
    JsonValue line = JsonValue::Object();
    line.Set("t", JsonValue(Time::realtimeSinceStartup()));
    line.Set("sdk", sdk);
    for (const JsonMember& m : fields.members()) line.Set(m.key, m.value);
    std::string text = line.Dump();
    LogState& s = State();
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);  // a crash must not eat the last events
    }
    s.lines.push_back(std::move(text));
}

const std::vector<std::string>& EventLog::Lines() { return State().lines; }
void EventLog::Clear() { State().lines.clear(); }

void EventLog::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return;
    s.file = std::fopen(path.c_str(), "ab");
    if (!s.file) Debug::Log("Events: cannot write " + path + "; keeping events in memory");
}

}  // namespace engine
