/*
 * Checks every level file, has them all played in one batch if each one loaded, then prints the
 * outcomes as tables and the problems as lines. `levels`, `checks` and `results` share one index,
 * while the extra plays under other level numbers find their level through `shiftedOf`. The tables
 * are written and flushed before the first problem of a level is reported, and the return value
 * depends on whether problems were gathered.
 */
#include "game/app/validate_levels.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "game/app/level_validator.h"
#include "game/flow/main_controller.h"
#include "game/scenes/scene_catalog.h"

namespace game {

namespace {

// The level numbers every level scene is also played as: the first with fast
// rivals, and one past the end of their climb.
constexpr int kShiftedNumbers[] = {10, 21};

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Text that already fills the width comes back uncut. `right` puts the text at the right edge: "7"
// in width 3 becomes two spaces and the 7.
std::string Padded(const std::string& s, size_t width, bool right) {
    if (s.size() >= width) return s;
    std::string pad(width - s.size(), ' ');
    return right ? pad + s : s + pad;
}

struct Row {
    std::vector<std::string> cells;
};

// Works in two passes, since a column's width is known only after all rows are measured. A row may
// have at most seven cells, the size of `right` and `width`.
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

// A null `play` means the level was not played, and an unfinished one reads "none". Every path
// fills seven cells, to match the header rows.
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
    // Only the front entry is tested, so a list that begins with scene 2 is refused just like an
    // empty one.
    if (levels.empty() || levels.front().scene != 1) {
        err << "altar-dash: " << LevelFilePath(levelsDir, 1) << ": missing\n";
        return 1;
    }

    std::vector<LevelFileCheck> checks;
    bool allLoaded = true;
    for (const LevelFileEntry& level : levels) {
        // A failed check does not end the loop, so one run reports the problems of all files.
        checks.push_back(CheckLevelFile(level.path));
        allLoaded = allLoaded && checks.back().loaded;
    }

    // The game refuses to start while any level file does not load, so
    // nothing can be played until they all do.
    // Each scene at its own number, then the level scenes at the numbers a
    // skip, the wrap or a dropped bonus can give them, where the rivals run fast.
    std::vector<PlaytestResult> results, shifted;
    std::vector<size_t> shiftedOf;  // the entry of `levels` each shifted play belongs to
    if (allLoaded) {
        std::vector<PlaytestLevel> toPlay;
        for (size_t i = 0; i < levels.size(); ++i) toPlay.push_back({levels[i].scene});
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].scene == MainController::kBonusScene) continue;
            // A scene is not played twice under its own number: scene 10 gets one extra play, as
            // level 21, while an ordinary scene 3 gets two, as 10 and 21.
            for (int number : kShiftedNumbers)
                if (number != levels[i].scene) {
                    toPlay.push_back({levels[i].scene, number});
                    shiftedOf.push_back(i);
                }
        }
        std::vector<PlaytestResult> all = PlayLevels(toPlay, play);
        // The split goes by position and needs one result for each entry of `toPlay`, in the same
        // order. With 12 levels, results 0 to 11 are the plays at their own numbers and result 12
        // pairs with `shiftedOf[0]`.
        results.assign(all.begin(), all.begin() + static_cast<long>(levels.size()));
        shifted.assign(all.begin() + static_cast<long>(levels.size()), all.end());
    }

    std::vector<Row> rows;
    rows.push_back({{"scene", "level", "result", "rank", "race s", "total s", "reward"}});
    for (size_t i = 0; i < levels.size(); ++i)
        rows.push_back(ResultRow(levels[i], checks[i], i < results.size() ? &results[i] : nullptr));
    PrintTable(out, rows);
    if (!shifted.empty()) {
        std::vector<Row> more;
        more.push_back({{"scene", "played as", "result", "rank", "race s", "total s", "reward"}});
        for (size_t k = 0; k < shifted.size(); ++k) {
            Row row = ResultRow(levels[shiftedOf[k]], checks[shiftedOf[k]], &shifted[k]);
            // The second column names the number played as, in place of the level's name.
            row.cells[1] = "level " + std::to_string(shifted[k].levelNumber);
            more.push_back(std::move(row));
        }
        out << "\n";
        PrintTable(out, more);
    }
    out.flush();

    bool sound = true;
    // Problems from the file check, the level's own play and its shifted plays are gathered under
    // one path. A single one is enough to make the return value 1.
    for (size_t i = 0; i < levels.size(); ++i) {
        std::vector<std::string> problems = checks[i].problems;
        if (i < results.size() && !results[i].problem.empty()) problems.push_back(results[i].problem);
        for (size_t k = 0; k < shifted.size(); ++k)
            if (shiftedOf[k] == i && !shifted[k].problem.empty())
                problems.push_back("as level " + std::to_string(shifted[k].levelNumber) + ": " + shifted[k].problem);
        for (const std::string& p : problems) err << "altar-dash: " << levels[i].path << ": " << p << "\n";
        sound = sound && problems.empty();
    }
    if (!allLoaded)
        err << "altar-dash: no level was played: the game does not start while a level file does not load\n";
    return sound ? 0 : 1;
}

}  // namespace game
