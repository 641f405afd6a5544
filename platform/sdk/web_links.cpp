#include "platform/sdk/web_links.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <thread>
extern char** environ;
#endif

#include <cctype>

#include "platform/core/debug.h"

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__)
// In the browser the page opens the address in a new tab, detached from
// this one (argv is {"xdg-open", address}, as on the desktop).
bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.size() < 2) return false;
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, argv[1].c_str());
    return true;
}
#else
bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reap it off the main thread so a slow opener never stalls a frame.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
#endif

WebLinks::Launcher& CurrentLauncher() {
    static WebLinks::Launcher launcher;
    return launcher;
}

bool& Windowed() {
    static bool windowed = true;
    return windowed;
}

// Control characters would let an address carry more than an address.
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    return out;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool WebLinks::IsOpenable(const std::string& url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool WebLinks::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Debug::Log("Web link refused (only http and https addresses open): " + Printable(url));
        return false;
    }
    std::vector<std::string> argv = {"xdg-open", url};
    Launcher& launcher = CurrentLauncher();
    if (!launcher && !Windowed()) {
        // A scripted press in a headless run must not start the desktop's opener.
        Debug::Log("Web link recorded, not opened in a headless run: " + url);
        return true;
    }
    bool ok = launcher ? launcher(argv) : SpawnDetached(argv);
    if (!ok) Debug::Log("Web link: cannot start xdg-open for " + url);
    return ok;
}

void WebLinks::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }
void WebLinks::SetWindowed(bool windowed) { Windowed() = windowed; }

}  // namespace engine
