#include "game/app/validate_levels.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "game/app/level_validator.h"
#include "game/scenes/scene_catalog.h"

namespace game {

namespace {

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

std::string Padded(const std::string& s, size_t width, bool right) {
    if (s.size() >= width) return s;
    std::string pad(width - s.size(), ' ');
    return right ? pad + s : s + pad;
}

struct Row {
    std::vector<std::string> cells;
};

void PrintTable(std::ostream& out, const std::vector<Row>& rows) {
    static const std::vector<bool> right = {true, false, false, true, true, true, true};
    std::vector<size_t> width(right.size(), 0);
    for (const Row& r : rows)
        for (size_t c = 0; c < r.cells.size(); ++c) width[c] = std::max(width[c], r.cells[c].size());
    for (const Row& r : rows) {
        std::string line;
        for (size_t c = 0; c < r.cells.size(); ++c) line += (c ? "  " : "") + Padded(r.cells[c], width[c], right[c]);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

Row ResultRow(const LevelFileEntry& level, const LevelFileCheck& check, const PlaytestResult* play) {
    Row row;
    row.cells = {std::to_string(level.scene), check.loaded ? check.levelName : "?"};
    if (!play) {
        row.cells.insert(row.cells.end(), {"not played", "-", "-", "-", "-"});
        return row;
    }
    if (!play->finished) {
        row.cells.insert(row.cells.end(), {"none", "-", "-", "-", "-"});
        return row;
    }
    row.cells.push_back(play->complete ? "complete" : "fail");
    row.cells.push_back(play->rank > 0 ? std::to_string(play->rank) : "-");
    row.cells.push_back(play->raceSeconds ? Fixed(*play->raceSeconds) : "-");
    row.cells.push_back(Fixed(play->totalSeconds));
    row.cells.push_back(play->reward ? std::to_string(*play->reward) : "-");
    return row;
}

}  // namespace

int ValidateLevels(const PlaytestSettings& play, std::ostream& out, std::ostream& err) {
    const std::string levelsDir = play.contentDir + "/levels";
    std::vector<LevelFileEntry> levels = ListLevelFiles(levelsDir);
    if (levels.empty() || levels.front().scene != 1) {
        err << "altar-dash: " << LevelFilePath(levelsDir, 1) << ": missing\n";
        return 1;
    }

    std::vector<LevelFileCheck> checks;
    bool allLoaded = true;
    for (const LevelFileEntry& level : levels) {
        checks.push_back(CheckLevelFile(level.path));
        allLoaded = allLoaded && checks.back().loaded;
    }

    // The game refuses to start while any level file does not load, so
    // nothing can be played until they all do.
    std::vector<PlaytestResult> results;
    if (allLoaded) {
        std::vector<PlaytestLevel> toPlay;
        for (const LevelFileEntry& level : levels) toPlay.push_back({level.scene});
        results = PlayLevels(toPlay, play);
    }

    std::vector<Row> rows;
    rows.push_back({{"scene", "level", "result", "rank", "race s", "total s", "reward"}});
    for (size_t i = 0; i < levels.size(); ++i)
        rows.push_back(ResultRow(levels[i], checks[i], i < results.size() ? &results[i] : nullptr));
    PrintTable(out, rows);
    out.flush();

    bool sound = true;
    for (size_t i = 0; i < levels.size(); ++i) {
        std::vector<std::string> problems = checks[i].problems;
        if (i < results.size() && !results[i].problem.empty()) problems.push_back(results[i].problem);
        for (const std::string& p : problems) err << "altar-dash: " << levels[i].path << ": " << p << "\n";
        sound = sound && problems.empty();
    }
    if (!allLoaded)
        err << "altar-dash: no level was played: the game does not start while a level file does not load\n";
    return sound ? 0 : 1;
}

}  // namespace game
