/*
 * Keeps log lines in memory and passes each one on to an optional file and to standard output. The
 * number overloads format their value and go through the text overload, which does the storing and
 * writing under one lock. All of it shares a single LogState.
 */
#include "platform/core/debug.h"

#include <cstdio>
#include <mutex>
#include <sstream>

#include "platform/core/regular_file.h"

namespace engine {

namespace {
struct LogState {
    std::vector<std::string> lines;
    LineFile file;
    bool echo = false;
    std::mutex writing;  // start-up logs from the thread beside the window's opening
};
// Built on first use, so logging works even during static initialisation.
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Debug::Log(std::string_view line) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.writing);
    s.lines.emplace_back(line);
    // Unbuffered, one write per line: a crash must not eat the last lines.
    std::string error;
    // A failure is reported only if it comes with an error text; the line is already in memory by
    // then.
    if (!s.file.Append(line, &error) && !error.empty())
        std::fprintf(stderr, "debug log: %s; keeping the log in memory\n", error.c_str());
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void Debug::Log(int value) { Log(std::to_string(value)); }

void Debug::Log(float value) {
    std::ostringstream out;
    out << value;
    Log(out.str());
}

const std::vector<std::string>& Debug::Lines() { return State().lines; }
void Debug::Clear() { State().lines.clear(); }

std::string Debug::SetFile(const std::string& path) {
    LogState& s = State();
    // The old file is closed first, even when the new path turns out to be unusable.
    s.file.Close();
    if (path.empty()) return {};
    return s.file.Open(path, /*append=*/false);
}

void Debug::SetEcho(bool toStdout) { State().echo = toStdout; }

}  // namespace engine
