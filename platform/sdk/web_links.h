// Opens a web address in the user's browser. Only http and https addresses
// are opened, and never through a shell: the address is one argument of
// `xdg-open`. Anything else is refused with a log line. A headless run opens
// nothing: it records the address in the debug log instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class WebLinks {
public:
    // Starts the program in argv[0] with those arguments; true when it ran.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);
    // Empty restores the real launcher (posix_spawnp of xdg-open).
    static void SetLauncher(Launcher launcher);
    // Off in headless runs: an address that would open is only recorded,
    // unless a launcher has been set (tests).
    static void SetWindowed(bool windowed);
};

}  // namespace engine
