// `events.jsonl` in the data folder: one compact JSON object per line for
// every event the services receive, each starting with the real time since
// start `t` and the service's name `sdk`. Lines are also kept in memory for
// the run's report.
#pragma once

#include <string>
#include <vector>

#include "platform/storage/json_value.h"

namespace engine {

class EventLog {
public:
    // `fields` is an object; its members follow "t" and "sdk" in order.
    static void Append(const std::string& sdk, const JsonValue& fields);

    static const std::vector<std::string>& Lines();
    static void Clear();  // forget the kept lines (tests)
    // An empty path closes the file. Lines are appended, each in one write;
    // a file that ends mid-line gets a line break first. Empty text, or why
    // the file cannot be used (not a regular file, cannot be made): events
    // then stay in memory. The first failed write ends the file for the run.
    static std::string SetFile(const std::string& path);

    static constexpr const char* kFileName = "events.jsonl";
};

}  // namespace engine
