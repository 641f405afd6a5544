#include "game/app/level_playtest.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "game/flow/main_controller.h"
#include "game/persistence/stored_keys.h"
#include "platform/storage/files.h"
#include "platform/storage/json_value.h"
#include "platform/storage/stored_settings.h"

extern char** environ;

namespace game {

namespace {

namespace fs = std::filesystem;
using engine::JsonValue;

constexpr int kMostJobs = 8;
constexpr int kFirstBonusLevel = 5;  // the level bar's fifth slot makes the bonus level due

// One level's run: its folder, its process, what it left behind.
struct Run {
    int scene = 0;
    fs::path folder;
    pid_t pid = -1;
    int status = 0;
    std::string startError;
    std::chrono::steady_clock::time_point started;
    bool overdue = false;  // stopped at the wall-clock limit
};

// The counters a fresh player would have stored on reaching this level.
void StoreCounters(const fs::path& dataDir, int scene) {
    engine::StoredSettings store((dataDir / engine::StoredSettings::kFileName).string());
    int level = PlaytestLevelNumber(scene);
    store.SetInt(StoredKeys::CurrentLevel.name, level);
    store.SetInt(StoredKeys::CurrentLevelIndex.name, level);
    store.SetInt(StoredKeys::LevelIndex.name, level);
    store.SetInt(StoredKeys::LastLevel.name, std::max(1, level - 1));
}

std::vector<std::string> Arguments(const PlaytestSettings& s, const Run& run) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", s.seconds);
    std::vector<std::string> args = {s.program,
                                     "--headless",
                                     "--autopilot",
                                     "--levels",
                                     "1",
                                     "--seconds",
                                     seconds,
                                     "--data-dir",
                                     (run.folder / "data").string(),
                                     "--report",
                                     (run.folder / "report.json").string()};
    if (run.scene == MainController::kBonusScene) args.push_back("--bonus-due");
    return args;
}

// This process's environment with the content folder of the play-throughs.
std::vector<std::string> Environment(const std::string& contentDir) {
    std::vector<std::string> env;
    const std::string key = "ALTAR_CONTENT_DIR=";
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, key.c_str(), key.size()) != 0) env.emplace_back(*e);
    env.push_back(key + contentDir);
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

void Start(Run& run, const PlaytestSettings& s, std::vector<std::string>& env) {
    std::vector<std::string> args = Arguments(s, run);
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    // The runs' debug echo and messages go to their folders, not into the table.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    std::string out = (run.folder / "stdout.txt").string(), err = (run.folder / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int failed = posix_spawn(&run.pid, s.program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed) {
        run.pid = -1;
        run.startError = "cannot start " + s.program + ": " + std::strerror(failed);
    }
}

int Jobs(const PlaytestSettings& s, size_t levels) {
    int jobs = s.jobs > 0 ? s.jobs : std::min<int>(kMostJobs, std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min(jobs, static_cast<int>(levels)));
}

// A run whose frames stop coming (a level stuck in a loop) never reaches its
// time limit; past this much wall-clock time it is stopped.
double WallLimit(const PlaytestSettings& s) { return s.wallSeconds > 0 ? s.wallSeconds : 4 * s.seconds + 60; }

void RunAll(std::vector<Run>& runs, const PlaytestSettings& s) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> env = Environment(s.contentDir);
    const int jobs = Jobs(s, runs.size());
    const auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(WallLimit(s)));
    std::vector<Run*> running;
    size_t next = 0;
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && static_cast<int>(running.size()) < jobs) {
            Run& run = runs[next++];
            if (!run.startError.empty()) continue;
            Start(run, s, env);
            run.started = Clock::now();
            if (run.pid > 0) running.push_back(&run);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (auto it = running.begin(); it != running.end();) {
            Run& run = **it;
            int status = 0;
            pid_t done = waitpid(run.pid, &status, WNOHANG);
            if (done == 0 && Clock::now() - run.started > limit) {
                kill(run.pid, SIGKILL);
                run.overdue = true;
                done = waitpid(run.pid, &status, 0);
            }
            if (done == 0 || (done < 0 && errno == EINTR)) {
                ++it;
                continue;
            }
            if (done < 0) run.startError = std::string("lost the play-through's process: ") + std::strerror(errno);
            run.status = status;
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
    if (!run.startError.empty()) {
        r.problem = run.startError;
        return r;
    }
    if (run.overdue) {
        r.problem = "the play-through did not end: stopped after " + Seconds(WallLimit(s)) + " s of wall-clock time";
        return r;
    }
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
        std::string how = WIFEXITED(run.status) ? "exit status " + std::to_string(WEXITSTATUS(run.status))
                                                : "signal " + std::to_string(WTERMSIG(run.status));
        std::string said = LastWords(run.folder / "stderr.txt");
        r.problem = "the play-through stopped (" + how + ")" + (said.empty() ? "" : ": " + said);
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
    std::string pattern = (fs::temp_directory_path() / "altar-validate-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        for (const PlaytestLevel& l : levels) {
            PlaytestResult r;
            r.scene = l.scene;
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
        run.folder = root / ("scene" + std::to_string(l.scene));
        std::error_code ec;
        fs::create_directories(run.folder / "data", ec);
        if (ec)
            run.startError = "no folder for the play-through: " + ec.message();
        else
            StoreCounters(run.folder / "data", l.scene);
        runs.push_back(std::move(run));
    }
    RunAll(runs, settings);
    for (const Run& run : runs) out.push_back(Read(run, settings));
    std::error_code ec;
    fs::remove_all(root, ec);
    return out;
}

std::string RunningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace game
