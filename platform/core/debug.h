// The debug log: every line kept in order for the run's report, appended to
// `debug.log` in the data folder and, in headless runs, echoed to standard
// output. Texts are written byte-exact (UTF-8).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Debug {
public:
    static void Log(std::string_view line);
    static void Log(int value);
    static void Log(float value);

    static const std::vector<std::string>& Lines();
    static void Clear();  // forget the kept lines (tests)

    // Sinks. An empty path closes the file sink. Opening gives empty text or
    // why the file cannot be used (it is not a regular file, or cannot be
    // made); the log then stays in memory. A write that fails later (a full
    // disk) is reported once on standard error and ends the file sink.
    static std::string SetFile(const std::string& path);
    static void SetEcho(bool toStdout);
};

}  // namespace engine
