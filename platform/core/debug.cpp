#include "platform/core/debug.h"

#include <cstdio>
#include <sstream>

namespace engine {

namespace {
struct LogState {
    std::vector<std::string> lines;
    std::FILE* file = nullptr;
    bool echo = false;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Debug::Log(std::string_view line) {
    LogState& s = State();
    s.lines.emplace_back(line);
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);  // a crash must not eat the last lines
    }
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

void Debug::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return;
    s.file = std::fopen(path.c_str(), "wb");
    if (!s.file) std::fprintf(stderr, "debug log: cannot write %s; keeping the log in memory\n", path.c_str());
}

void Debug::SetEcho(bool toStdout) { State().echo = toStdout; }

}  // namespace engine
