// Altar Dash: the command line and the start of the app.
#include <cstdio>
#include <string>

#include "platform/app/command_line.h"
#include "platform/app/loop.h"
#include "platform/app/window.h"
#include "platform/core/debug.h"
#include "platform/scene/world.h"

namespace {

engine::CommandLine Options() {
    engine::CommandLine cl;
    cl.Add("--help", "", "print this help and exit");
    cl.Add("--headless", "", "run without window or audio at a fixed 1/60 s frame; the debug log goes to stdout");
    cl.Add("--frames", "N", "stop after N frames");
    cl.Add("--seconds", "S", "stop after S seconds of real time (simulated in headless runs)");
    cl.Add("--window", "WxH", "window size in pixels (default 540x960)");
    return cl;
}

bool ParseWindowSize(const std::string& text, engine::WindowSettings& out) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    out.width = w;
    out.height = h;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine cl = Options();
    if (!cl.Parse(argc, argv)) {
        std::fprintf(stderr, "altar-dash: %s\n\n%s", cl.error().c_str(), cl.Usage("altar-dash").c_str());
        return 2;
    }
    if (cl.Has("--help")) {
        std::printf("%s", cl.Usage("altar-dash").c_str());
        return 0;
    }
    engine::RunLimits limits;
    if (auto n = cl.Integer("--frames")) limits.frames = *n;
    if (auto s = cl.Number("--seconds")) limits.seconds = *s;
    engine::WindowSettings window;
    if (auto size = cl.Value("--window"); size && !ParseWindowSize(*size, window)) {
        std::fprintf(stderr, "altar-dash: --window needs WxH, not '%s'\n\n%s", size->c_str(),
                     cl.Usage("altar-dash").c_str());
        return 2;
    }
    if (!cl.error().empty()) {
        std::fprintf(stderr, "altar-dash: %s\n\n%s", cl.error().c_str(), cl.Usage("altar-dash").c_str());
        return 2;
    }

    bool headless = cl.Has("--headless");
    engine::Debug::SetEcho(headless);
    engine::World world;
    world.scenes().Register(0, "Main", [] {});
    world.scenes().LoadScene("Main");

    if (headless) {
        engine::RunHeadless(world, limits);
        return 0;
    }
    engine::Window win;
    if (!win.Open(window)) {
        std::fprintf(stderr, "altar-dash: cannot open a window (try --headless)\n");
        return 1;
    }
    win.Run(world, limits);
    return 0;
}
