// Running another program as a child process: the program and each argument
// are given as a list and handed to it as they are (no shell reads them, so
// no text in them can become a command), its standard output and error can
// go to files, and its end is read without blocking. A child still running
// when its handle goes is stopped and reaped, so none is left behind.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/status.h"

namespace engine {

struct ProcessSpec {
    std::string program;                   // the path of the program (not looked up on PATH)
    std::vector<std::string> arguments;    // after the program's own name
    std::vector<std::string> environment;  // "NAME=value" each: all the child sees
    std::string stdoutFile, stderrFile;    // written from the start; empty: this process's own
};

// How a child ended.
struct ProcessExit {
    enum class How { Exited, Signalled, Lost };
    How how = How::Exited;
    int code = 0;       // the exit status, or the signal's number
    std::string error;  // why its end could not be read (Lost), as the system says it

    bool succeeded() const { return how == How::Exited && code == 0; }
    // "exit status 3", "signal 9", or "lost the process: " and the error.
    std::string Describe() const;
};

class ChildProcess {
public:
    // Fails with a message naming the program when it cannot be started.
    static Result<ChildProcess> Start(const ProcessSpec& spec);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();  // stops and reaps a child still running

    pid_t pid() const { return pid_; }
    // How it ended, or nothing while it runs; never blocks. Once ended, the
    // same answer every time.
    std::optional<ProcessExit> Poll();
    // Blocks until it ends.
    ProcessExit Wait();
    // Stops it at once (SIGKILL) and waits for it.
    ProcessExit Kill();

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    std::optional<ProcessExit> Reap(bool block);

    pid_t pid_ = -1;
    std::optional<ProcessExit> exit_;
};

// This process's environment with `name` set to `value` (in place of any
// value it had).
std::vector<std::string> EnvironmentWith(const std::string& name, const std::string& value);

// The program of this process, to run it again; empty when it cannot be told.
std::string RunningProgram();

}  // namespace engine
