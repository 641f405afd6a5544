#include "platform/sdk/event_log.h"

#include "platform/core/debug.h"
#include "platform/core/regular_file.h"
#include "platform/core/time.h"

namespace engine {

namespace {
struct LogState {
    std::vector<std::string> lines;
    LineFile file;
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
    // One unbuffered write per line: a crash must not eat the last events,
    // nor leave half a line for the next run to glue onto.
    std::string error;
    if (!s.file.Append(text, &error) && !error.empty())
        Debug::Log("Events: " + error + "; no more events are written to the file this run");
    s.lines.push_back(std::move(text));
}

const std::vector<std::string>& EventLog::Lines() { return State().lines; }
void EventLog::Clear() { State().lines.clear(); }

std::string EventLog::SetFile(const std::string& path) {
    LogState& s = State();
    s.file.Close();
    if (path.empty()) return {};
    std::string error = s.file.Open(path, /*append=*/true);
    if (!error.empty()) Debug::Log("Events: " + error + "; keeping events in memory");
    return error;
}

}  // namespace engine
