// Opens a web address in the user's browser. Only http and https addresses
// are opened, and never through a shell: the address is one argument of
// `xdg-open`. Anything else is refused with a log line.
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
};

}  // namespace engine
