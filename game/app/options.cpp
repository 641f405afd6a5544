/*
 * Turns the argument list into a ParsedOptions that main either prints and stops on, or hands to
 * the game. The flags are declared in one table, which serves both the parser and the usage text.
 * ParseOptions then works in a fixed order: errors of the parse, help, typed values, their ranges,
 * then the texts. The first problem met ends it through Fail, with the usage below the message,
 * and a flag not given leaves the default of AppOptions in place.
 */
#include "game/app/options.h"

#include "platform/app/command_line.h"
#include "platform/app/window.h"

namespace game {

namespace {

// The second argument names the value a flag takes, and an empty one marks a plain switch. The
// defaults in the help texts are words for the reader; values such as the 540x960 window sit in
// AppOptions, so a change has to be made in both places. ParseOptions looks the flags up again by
// the same spelling.
engine::CommandLine Declare() {
    engine::CommandLine cl;
    cl.Add("--help", "", "print this help and exit");
    cl.Add("--headless", "", "no window or audio, a fixed 1/60 s frame, the debug log on stdout");
    cl.Add("--showcase", "", "open the review scene: every model, animation and widget");
    cl.Add("--shop-looks", "", "open the shop's review scene: the bride in three catalogue looks");
    cl.Add("--shop-icons", "", "open the shop's icon sheet: every catalogue item's icon, drawn from the models");
    cl.Add("--validate-levels", "", "check and play every level file, print a table; exit 1 naming each problem");
    cl.Add("--bonus-due", "", "start with the bonus level due: the loading scene opens the bonus scene");
    cl.Add("--frames", "N", "stop after N frames");
    cl.Add("--seconds", "S", "stop after S seconds of real time (simulated in headless runs)");
    cl.Add("--window", "WxH", "window size in pixels (default 540x960)");
    cl.Add("--data-dir", "DIR", "the data folder (default $XDG_DATA_HOME/altar-dash or ~/.local/share/altar-dash)");
    cl.Add("--remote-config", "FILE",
           "remote A/B values as a JSON object (default remote_config.json in the data folder)");
    cl.Add("--ads", "fill|nofill|close", "how rewarded videos end in headless runs (default fill)");
    cl.Add("--screenshot", "FILE", "save a PNG of the screen at the time given by --at");
    cl.Add("--at", "S", "when to take the screenshot, in seconds of real time (default 0)");
    cl.Add("--input", "FILE", "scripted input (JSON) fed through the real input path");
    cl.Add("--autopilot", "", "a bot plays through the real input: taps start, next after a win, retry after a loss");
    cl.Add("--autopilot-press", "L:NAME,...",
           "the bot presses button NAME on the result of level number L (e.g. 2:Claimx3Button,4:SkipButton)");
    cl.Add("--levels", "N", "end the run after N level results");
    cl.Add("--report", "FILE", "write a JSON report of the run at exit (- prints it as one line on standard output)");
    cl.Add("--frame-time", "S", "the fixed frame time of a headless run, in seconds (default 1/60; 0.05 is 20 fps)");
    cl.Add("--profile", "FILE", "write frame times, time by system and peak memory (JSON) at exit");
    cl.Add("--render-scale", "S",
           "draw the 3D world at S (0.25-1) of the screen's size, the UI sharp (default 0.75 from 1080p up, else 1)");
    cl.Add("--clock-start", "MS", "the wall clock of a headless run at its start, in ms since 1970");
    return cl;
}

// Starts from a fresh ParsedOptions, so whatever was read before the problem is dropped. Status 2
// is at least 0, which makes main stop, and not 0, which sends the text to the error stream.
ParsedOptions Fail(const std::string& message) {
    ParsedOptions r;
    r.exitCode = 2;
    r.output = "altar-dash: " + message + "\n\n" + Usage();
    return r;
}

// "2:Claimx3Button,4:SkipButton": a level number of 1 or more, a name.
bool ParsePresses(const std::string& text, std::map<int, std::string>& out) {
    // Running while `at` is at most the size lets the loop see the empty piece of an empty text or
    // after a trailing comma; it has no colon, so both are refused. After the last pair `at` is
    // the size plus 1, which ends the loop.
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(at, end - at);
        const size_t colon = pair.find(':');
        // The colon's position is also the number of digits before it. Nine digits, at most
        // 999999999, still fit an int in the sum below, so more are refused. In "2:Claimx3Button"
        // the colon is at 1 and the name starts at 2.
        if (colon == std::string::npos || colon == 0 || colon + 1 >= pair.size() || colon > 9) return false;
        int level = 0;
        for (size_t i = 0; i < colon; ++i) {
            if (pair[i] < '0' || pair[i] > '9') return false;
            level = level * 10 + (pair[i] - '0');
        }
        if (level < 1) return false;
        // A level given twice keeps its last button. The split is at the first colon, so a later
        // one stays part of the name.
        out[level] = pair.substr(colon + 1);
        at = end + 1;
    }
    return !out.empty();
}

}  // namespace

std::string Usage() { return Declare().Usage("altar-dash"); }

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    engine::CommandLine cl = Declare();
    if (!cl.Parse(argc, argv)) return Fail(cl.error());
    ParsedOptions r;
    AppOptions& o = r.options;
    // Help is answered before the values are converted and their ranges judged, so `--help
    // --levels 0` prints the usage with status 0.
    if (cl.Has("--help")) {
        r.exitCode = 0;
        r.output = Usage();
        return r;
    }
    o.headless = cl.Has("--headless");
    o.showcase = cl.Has("--showcase");
    o.shopLooks = cl.Has("--shop-looks");
    o.shopIcons = cl.Has("--shop-icons");
    o.validateLevels = cl.Has("--validate-levels");
    o.bonusDue = cl.Has("--bonus-due");
    o.frames = cl.Integer("--frames");
    o.seconds = cl.Number("--seconds");
    if (auto at = cl.Number("--at")) o.screenshotAt = *at;
    if (auto start = cl.Integer("--clock-start")) o.clockStartMs = *start;
    auto frameTime = cl.Number("--frame-time");
    o.autopilot = cl.Has("--autopilot");
    o.levels = cl.Integer("--levels");
    if (auto scale = cl.Number("--render-scale")) o.renderScale = static_cast<float>(*scale);
    // The conversions above can leave an error too, so it is looked at a second time. A new
    // numeric flag has to be read above this line, or its error goes unseen.
    if (!cl.error().empty()) return Fail(cl.error());
    // Written as a negated in-range test because NaN fails both comparisons and is refused that
    // way; asking for below or above would let it through.
    if (o.renderScale && !(*o.renderScale >= 0.25f && *o.renderScale <= 1.0f))
        return Fail("--render-scale takes a number from 0.25 to 1");
    if ((o.frames && *o.frames < 0) || (o.seconds && *o.seconds < 0) || o.screenshotAt < 0)
        return Fail("--frames, --seconds and --at take values of 0 or more");
    // Past this a run's length in frames no longer fits the loop's counter.
    constexpr double kMaxSeconds = 1e9;
    if ((o.seconds && *o.seconds > kMaxSeconds) || o.screenshotAt > kMaxSeconds)
        return Fail("--seconds and --at take at most 1e9 seconds");
    if (o.levels && *o.levels < 1) return Fail("--levels takes 1 or more");
    // Held in a local until its range is known; without the flag the 1/60 s of AppOptions stays.
    if (frameTime) {
        // Past a third of a second the engine caps the frame anyway.
        if (!(*frameTime >= 0.001 && *frameTime <= 1.0 / 3.0))
            return Fail("--frame-time takes seconds from 0.001 to 0.333");
        o.frameTime = *frameTime;
    }
    if (auto size = cl.Value("--window")) {
        // The sizes are written straight into the options. What a failed parse may leave there
        // does not matter, since Fail returns options of its own.
        if (!engine::ParseWindowSize(*size, o.windowWidth, o.windowHeight))
            return Fail("--window needs WxH, not '" + *size + "'");
    }
    o.dataDir = cl.Value("--data-dir");
    o.remoteConfig = cl.Value("--remote-config");
    o.screenshot = cl.Value("--screenshot");
    o.inputScript = cl.Value("--input");
    o.report = cl.Value("--report");
    o.profile = cl.Value("--profile");
    if (auto presses = cl.Value("--autopilot-press")) {
        if (!ParsePresses(*presses, o.autopilotPresses))
            return Fail("--autopilot-press needs LEVEL:BUTTON pairs split by commas, not '" + *presses + "'");
    }
    // The words are matched exactly, so `Fill` with a capital is refused.
    if (auto ads = cl.Value("--ads")) {
        if (*ads == "fill")
            o.ads = engine::AdMode::Fill;
        else if (*ads == "nofill")
            o.ads = engine::AdMode::NoFill;
        else if (*ads == "close")
            o.ads = engine::AdMode::Close;
        else
            return Fail("--ads takes fill, nofill or close, not '" + *ads + "'");
    }
    // exitCode is still -1 here, which main takes as leave to run the game.
    return r;
}

}  // namespace game
