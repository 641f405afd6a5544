// The game's command line: what a run is asked to do. A stable contract,
// listed by --help and in the README.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/sdk/advertising.h"

namespace game {

struct AppOptions {
    bool help = false;
    bool headless = false;
    bool showcase = false;
    bool shopLooks = false;
    bool shopIcons = false;
    bool validateLevels = false;  // check and play every level file, print the table, and exit
    bool bonusDue = false;        // the run starts with the bonus level due, as the level bar's fifth slot leaves it
    std::optional<long long> frames;
    std::optional<double> seconds;
    int windowWidth = 540, windowHeight = 960;
    std::optional<std::string> dataDir;
    std::optional<std::string> remoteConfig;
    engine::AdMode ads = engine::AdMode::Fill;  // headless outcome of every rewarded video
    std::optional<std::string> screenshot;
    double screenshotAt = 0;
    std::optional<std::string> inputScript;
    bool autopilot = false;
    // The bot's answers to result screens: on the result of level number L
    // it presses the named button (a video's) instead of next or retry.
    std::map<int, std::string> autopilotPresses;
    std::optional<long long> levels;           // end the run after this many level results
    std::optional<std::string> report;         // the run's JSON report, written at exit
    double frameTime = 1.0 / 60.0;             // headless runs: the fixed real frame time
    std::optional<std::string> profile;        // frame times, time by system and memory, written at exit
    std::optional<float> renderScale;          // the 3D world's share of the drawable's size; unset: by its size
    long long clockStartMs = 1767225600000LL;  // 2026-01-01 00:00 UTC: headless runs start here
};

struct ParsedOptions {
    AppOptions options;
    int exitCode = -1;   // ≥ 0: stop with this status (help, or bad options)
    std::string output;  // what to print before stopping (usage or the error)
};

ParsedOptions ParseOptions(int argc, const char* const* argv);
std::string Usage();

}  // namespace game
