/*
 * Plays levels in child processes of the game and turns the report each one leaves into a result.
 * PlayLevels makes a temporary folder with a subfolder per level and stores the counters there,
 * RunAll starts and polls the processes, and Read then judges each run from its exit and its
 * files. A failure travels as text inside its Run, so the other levels go on and the results keep
 * the order of the request.
 */
#include "game/app/level_playtest.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "game/flow/main_controller.h"
#include "game/persistence/stored_keys.h"
#include "platform/app/process.h"
#include "platform/storage/files.h"
#include "platform/storage/json_value.h"
#include "platform/storage/stored_settings.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using engine::JsonValue;

constexpr int kMostJobs = 8;
constexpr int kFirstBonusLevel = 5;  // the level bar's fifth slot makes the bonus level due

// One level's run: its folder, its process, what it left behind.
struct Run {
    int scene = 0;
    int levelNumber = 0;
    fs::path folder;
    std::optional<engine::ChildProcess> process;
    engine::ProcessExit exit;
    // Also holds a failed folder or a lost process; when it is not empty, Read reports it and
    // ignores the exit.
    std::string startError;
    std::chrono::steady_clock::time_point started;
    bool overdue = false;  // stopped at the wall-clock limit
};

// The counters a fresh player would have stored on reaching this level.
// The counters a player would have stored on reaching this scene as level
// number `level`: the position in the sequence names the scene, the level
// index the number shown (a skip, the wrap or a dropped bonus set them apart).
// The bonus scene keeps the position of the level it interrupts.
void StoreCounters(const fs::path& dataDir, int scene, int level) {
    engine::StoredSettings store((dataDir / engine::StoredSettings::kFileName).string());
    // Scene 3 shown as level 12 stores position 3, LevelIndex 12 and LastLevel 2; the bonus scene
    // as level 5 stores position 5 and LastLevel 4.
    int position = scene == MainController::kBonusScene ? level : scene;
    store.SetInt(StoredKeys::CurrentLevel.name, position);
    store.SetInt(StoredKeys::CurrentLevelIndex.name, position);
    store.SetInt(StoredKeys::LevelIndex.name, level);
    // Position 1 has no level before it, so the last level stays at 1 instead of 0.
    store.SetInt(StoredKeys::LastLevel.name, std::max(1, position - 1));
}

std::vector<std::string> Arguments(const PlaytestSettings& s, const Run& run) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", s.seconds);
    std::vector<std::string> args = {"--headless", "--autopilot",
                                     "--levels",   "1",
                                     "--seconds",  seconds,
                                     "--data-dir", (run.folder / "data").string(),
                                     "--report",   (run.folder / "report.json").string()};
    if (run.scene == MainController::kBonusScene) args.push_back("--bonus-due");
    return args;
}

void Start(Run& run, const PlaytestSettings& s, const std::vector<std::string>& env) {
    engine::ProcessSpec spec;
    spec.program = s.program;
    spec.arguments = Arguments(s, run);
    spec.environment = env;
    // The runs' debug echo and messages go to their folders, not into the table.
    spec.stdoutFile = (run.folder / "stdout.txt").string();
    spec.stderrFile = (run.folder / "stderr.txt").string();
    // A failed start leaves `process` empty and keeps the error text, which is how RunAll knows
    // not to poll this run.
    auto started = engine::ChildProcess::Start(spec);
    if (started)
        run.process = std::move(*started);
    else
        run.startError = started.error();
}

int Jobs(const PlaytestSettings& s, size_t levels) {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. The cap
    // of 8 applies only to this automatic choice: 16 processors and 3 levels give 8, then 3, while
    // an explicit count is limited by the levels alone.
    int jobs = s.jobs > 0 ? s.jobs : std::min<int>(kMostJobs, std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min(jobs, static_cast<int>(levels)));
}

// A run whose frames stop coming (a level stuck in a loop) never reaches its
// time limit; past this much wall-clock time it is stopped.
double WallLimit(const PlaytestSettings& s) { return s.wallSeconds > 0 ? s.wallSeconds : 4 * s.seconds + 60; }

void RunAll(std::vector<Run>& runs, const PlaytestSettings& s) {
    using Clock = std::chrono::steady_clock;
    // The play-throughs play the content given, whatever this process plays.
    const std::vector<std::string> env = engine::EnvironmentWith("ALTAR_CONTENT_DIR", s.contentDir);
    const int jobs = Jobs(s, runs.size());
    // With 150 seconds of play and no explicit limit this comes to 4 × 150 + 60 = 660 seconds.
    const auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(WallLimit(s)));
    // These point into `runs`, so that vector must not grow or shrink until the loop ends.
    std::vector<Run*> running;
    size_t next = 0;
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && static_cast<int>(running.size()) < jobs) {
            Run& run = runs[next++];
            // Its folder could not be prepared, so there is nothing to start; Read passes the
            // error on.
            if (!run.startError.empty()) continue;
            Start(run, s, env);
            run.started = Clock::now();
            if (run.process) running.push_back(&run);
        }
        // Without this pause the loop would spin on a full processor while the children play.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (auto it = running.begin(); it != running.end();) {
            Run& run = **it;
            std::optional<engine::ProcessExit> done = run.process->Poll();
            // Polling comes first, so a run that has ended is taken as ended even if the limit has
            // passed meanwhile.
            if (!done && Clock::now() - run.started > limit) {
                run.overdue = true;
                done = run.process->Kill();
            }
            if (!done) {
                ++it;
                continue;
            }
            run.exit = *done;
            // A lost process has no exit worth judging, so it is recorded as an error, which Read
            // tests before the exit.
            if (done->how == engine::ProcessExit::How::Lost)
                run.startError = "lost the play-through's process: " + done->error;
            // erase hands back the next element, so the iterator steps on by itself only in the
            // branch above.
            it = running.erase(it);
        }
    }
}

// What the run said last: its own message line when it gave one, else its last line.
std::string LastWords(const fs::path& file) {
    auto text = engine::Files::ReadAllText(file.string());
    if (!text) return "";
    const std::string own = "altar-dash: ";
    std::string last, message, line;
    std::istringstream in(*text);
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        last = line;
        // Searching back from position 0 matches only at the line's start. The prefix is cut off,
        // so "altar-dash: no level" is told as "no level".
        if (line.rfind(own, 0) == 0) message = line.substr(own.size());
    }
    return message.empty() ? last : message;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

PlaytestResult Read(const Run& run, const PlaytestSettings& s) {
    PlaytestResult r;
    r.scene = run.scene;
    r.levelNumber = run.levelNumber;
    if (!run.startError.empty()) {
        r.problem = run.startError;
        return r;
    }
    // Tested before the exit status, since a run stopped at the limit would otherwise be reported
    // as one that stopped by itself.
    if (run.overdue) {
        r.problem = "the play-through did not end: stopped after " + Seconds(WallLimit(s)) + " s of wall-clock time";
        return r;
    }
    if (!run.exit.succeeded()) {
        std::string said = LastWords(run.folder / "stderr.txt");
        r.problem = "the play-through stopped (" + run.exit.Describe() + ")" + (said.empty() ? "" : ": " + said);
        return r;
    }
    auto text = engine::Files::ReadAllText((run.folder / "report.json").string());
    auto report = text ? JsonValue::Parse(*text) : engine::Result<JsonValue>::Error(text.error());
    if (!report) {
        r.problem = "the play-through left no readable report: " + report.error();
        return r;
    }
    const JsonValue* results = report->Find("results");
    if (!results || !results->isArray() || results->items().empty()) {
        r.problem = "no result after " + Seconds(s.seconds) + " s";
        return r;
    }
    const JsonValue& first = results->items().front();
    // The run ends right after its first result, so the scene it shows is the one played.
    const JsonValue* shown = report->Find("scene");
    const JsonValue* scene = shown ? shown->Find("number") : nullptr;
    if (!scene || scene->intValue() != run.scene) {
        r.problem = "the play-through played scene " + (scene ? scene->Dump() : std::string("?")) + ", not " +
                    std::to_string(run.scene);
        return r;
    }
    r.finished = true;
    const JsonValue* outcome = first.Find("outcome");
    // A missing or different outcome counts as not complete, though the run still counts as
    // finished.
    r.complete = outcome && outcome->stringValue() == "complete";
    if (const JsonValue* rank = first.Find("rank"); rank && rank->isNumber())
        r.rank = static_cast<int>(rank->intValue());
    if (const JsonValue* reward = first.Find("reward"); reward && reward->isNumber())
        r.reward = static_cast<int>(reward->intValue());
    if (const JsonValue* at = first.Find("at")) r.totalSeconds = at->realValue();
    if (const JsonValue* timeline = report->Find("timeline"); timeline && timeline->isArray()) {
        for (const JsonValue& e : timeline->items()) {
            const JsonValue* what = e.Find("what");
            const JsonValue* t = e.Find("t");
            if (what && what->stringValue() == "race" && t) {
                // Both times count from the run's start: a race entry at 12.5 and a result at 60
                // give 47.5 seconds. Only the first race entry is used; with none the value stays
                // empty.
                r.raceSeconds = r.totalSeconds - t->realValue();
                break;
            }
        }
    }
    return r;
}

}  // namespace

int PlaytestLevelNumber(int scene) { return scene == MainController::kBonusScene ? kFirstBonusLevel : scene; }

std::vector<PlaytestResult> PlayLevels(const std::vector<PlaytestLevel>& levels, const PlaytestSettings& settings) {
    std::vector<PlaytestResult> out;
    if (levels.empty()) return out;
    // mkdtemp overwrites the X characters in place, so after it succeeds `pattern` holds the real
    // folder name.
    std::string pattern = (fs::temp_directory_path() / "altar-validate-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        for (const PlaytestLevel& l : levels) {
            PlaytestResult r;
            r.scene = l.scene;
            r.levelNumber = l.levelNumber;
            r.problem = std::string("no folder for the play-through: ") + std::strerror(errno);
            out.push_back(r);
        }
        return out;
    }
    fs::path root = pattern;
    std::vector<Run> runs;
    for (const PlaytestLevel& l : levels) {
        Run run;
        run.scene = l.scene;
        run.levelNumber = l.levelNumber > 0 ? l.levelNumber : PlaytestLevelNumber(l.scene);
        run.folder = root / ("scene" + std::to_string(l.scene) + "-level" + std::to_string(run.levelNumber));
        std::error_code ec;
        // This form reports a failed folder through `ec` instead of throwing, so it spoils only
        // its own level.
        fs::create_directories(run.folder / "data", ec);
        if (ec)
            run.startError = "no folder for the play-through: " + ec.message();
        else
            StoreCounters(run.folder / "data", l.scene, run.levelNumber);
        runs.push_back(std::move(run));
    }
    RunAll(runs, settings);
    for (const Run& run : runs) out.push_back(Read(run, settings));
    std::error_code ec;
    // Must follow the reads, which need stderr.txt and report.json; a failure to delete is ignored
    // because the results are already complete.
    fs::remove_all(root, ec);
    return out;
}

}  // namespace game
