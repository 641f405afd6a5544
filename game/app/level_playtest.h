// The play-through of levels: each level played by the autopilot in a run
// of the game of its own (headless, a fresh data folder whose stored
// counters make it the level to play, the default clock start, so it
// repeats), up to its first result or a time limit. The runs go side by
// side, each in its own process, so one level cannot disturb another.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

struct PlaytestLevel {
    int scene = 0;        // 1 … N, or the bonus scene
    int levelNumber = 0;  // the number it is played as; 0: PlaytestLevelNumber(scene)
};

struct PlaytestSettings {
    std::string program;     // the game's program, run once per level
    std::string contentDir;  // the content it plays (ALTAR_CONTENT_DIR of the runs)
    double seconds = 150;    // of the run's time: no result by then is a problem
    double wallSeconds = 0;  // of wall-clock time, for a run that stops making frames; 0: 4 × seconds + 60
    int jobs = 0;            // runs at once; 0: one per processor, at most 8
};

struct PlaytestResult {
    int scene = 0;
    int levelNumber = 0;
    bool finished = false;  // a result came
    bool complete = false;
    int rank = 0;  // 0: none shown (bonus levels)
    std::optional<int> reward;
    std::optional<double> raceSeconds;  // from the race start (the countdown's end) to the result
    double totalSeconds = 0;            // from the run's start to the result
    std::string problem;                // why there is no result
};

// The level number a scene is played as: its own number; the bonus scene
// as level 5, where the level bar first makes it due.
int PlaytestLevelNumber(int scene);

// In the order given.
std::vector<PlaytestResult> PlayLevels(const std::vector<PlaytestLevel>& levels, const PlaytestSettings& settings);

}  // namespace game
