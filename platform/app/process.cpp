/*
 * Starts a child with posix_spawn and turns its wait status into a ProcessExit. Poll, Wait and
 * Kill all end in Reap, which stores the first final answer in exit_; from then on the pid is not
 * used again, because the system may give it to another process. A handle owns a running child
 * while pid_ is positive and exit_ is empty, and a move hands that ownership over.
 */
#include "platform/app/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <utility>

extern char** environ;

namespace engine {

namespace {

// The pointers lead into the strings' own buffers, so the vector must stay alive and unchanged
// while they are used. The closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

ProcessExit FromStatus(int status) {
    ProcessExit e;
    if (WIFEXITED(status)) {
        e.how = ProcessExit::How::Exited;
        e.code = WEXITSTATUS(status);
    } else {
        e.how = ProcessExit::How::Signalled;
        e.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return e;
}

}  // namespace

std::string ProcessExit::Describe() const {
    switch (how) {
        case How::Exited:
            return "exit status " + std::to_string(code);
        case How::Signalled:
            return "signal " + std::to_string(code);
        case How::Lost:
            break;
    }
    return "lost the process: " + error;
}

Result<ChildProcess> ChildProcess::Start(const ProcessSpec& spec) {
    std::vector<std::string> args = {spec.program};
    args.insert(args.end(), spec.arguments.begin(), spec.arguments.end());
    std::vector<std::string> env = spec.environment;
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const int mode = O_WRONLY | O_CREAT | O_TRUNC;
    if (!spec.stdoutFile.empty())
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, spec.stdoutFile.c_str(), mode, 0644);
    if (!spec.stderrFile.empty())
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, spec.stderrFile.c_str(), mode, 0644);
    pid_t pid = -1;
    // posix_spawn, not a shell: the arguments reach the program as they are.
    const int failed = posix_spawn(&pid, spec.program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself, so errno is not read here.
    if (failed) return Result<ChildProcess>::Error("cannot start " + spec.program + ": " + std::strerror(failed));
    return ChildProcess(pid);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exit_(std::move(other.exit_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The child held so far has to be ended before its pid is overwritten, or nothing could
        // reap it any more.
        if (pid_ > 0 && !exit_) Kill();
        pid_ = std::exchange(other.pid_, -1);
        exit_ = std::move(other.exit_);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !exit_) Kill();
}

std::optional<ProcessExit> ChildProcess::Reap(bool block) {
    if (exit_) return exit_;
    // A moved-from handle has pid −1, which waitpid would take to mean any child of this process.
    if (pid_ <= 0) return exit_ = ProcessExit{ProcessExit::How::Lost, 0, "no process"};
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, block ? 0 : WNOHANG);
        if (done == pid_) return exit_ = FromStatus(status);
        if (done == 0) return std::nullopt;  // still running
        if (errno == EINTR) continue;
        // One way here is ECHILD, when something else has already reaped the child.
        return exit_ = ProcessExit{ProcessExit::How::Lost, 0, std::strerror(errno)};
    }
}

std::optional<ProcessExit> ChildProcess::Poll() { return Reap(false); }

// Without WNOHANG waitpid does not return 0, so a blocking Reap has a value to dereference.
ProcessExit ChildProcess::Wait() { return *Reap(true); }

ProcessExit ChildProcess::Kill() {
    // A child that ended but was not yet reaped still holds its pid, so the signal changes nothing
    // and Wait reports its own exit status.
    if (!exit_ && pid_ > 0) kill(pid_, SIGKILL);
    return Wait();
}

std::vector<std::string> EnvironmentWith(const std::string& name, const std::string& value) {
    std::vector<std::string> env;
    // The '=' belongs to the compared text, so setting PATH does not drop PATHEXT.
    const std::string key = name + "=";
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, key.c_str(), key.size()) != 0) env.emplace_back(*e);
    env.push_back(key + value);
    return env;
}

std::string RunningProgram() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace engine
