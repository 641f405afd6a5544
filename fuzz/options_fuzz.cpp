// Feeds arbitrary command lines (the bytes split at NUL into arguments) to
// the option parser: it stops with a status and a message, or gives options
// a run can use: a window of 64..8192 pixels a side and no negative counts
// or times.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/app/options.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"altar-dash"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());

    game::ParsedOptions parsed = game::ParseOptions(static_cast<int>(argv.size()), argv.data());
    if (parsed.exitCode >= 0) {
        Require(!parsed.output.empty());
        return 0;
    }
    const game::AppOptions& o = parsed.options;
    Require(o.windowWidth >= 64 && o.windowWidth <= 8192 && o.windowHeight >= 64 && o.windowHeight <= 8192);
    Require(!o.frames || *o.frames >= 0);
    Require(!o.levels || *o.levels >= 0);
    Require(!o.seconds || (std::isfinite(*o.seconds) && *o.seconds >= 0));
    Require(std::isfinite(o.screenshotAt) && o.screenshotAt >= 0);
    return 0;
}
