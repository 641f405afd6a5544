/*
 * Keeps one process-wide list of names and draws from it at random. Load parses a whole text into
 * a fresh list and hands it to SetNames only when it holds at least one name, so a failed load
 * leaves the earlier list in place.
 */
#include "platform/sdk/random_names.h"

#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/storage/files.h"

namespace engine {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names;
    return names;
}
bool gWarned = false;
}  // namespace

Status RandomNames::Load(const std::string& path) {
    auto text = Files::ReadAllText(path);
    if (!text) return Status::Error(text.error());
    std::string all = *text;
    if (all.rfind("\xEF\xBB\xBF", 0) == 0) all.erase(0, 3);
    std::vector<std::string> names;
    size_t start = 0;
    // The <= gives a text that ends in a newline one last empty line, which is skipped. For
    // "Ann\nEve" the second line ends at 7, so start becomes 8 and the loop stops.
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (!line.empty() && line[0] != '#') names.push_back(std::move(line));
        start = end + 1;
    }
    if (names.empty()) return Status::Error("no names in " + path);
    SetNames(std::move(names));
    return Status::Ok();
}

void RandomNames::SetNames(std::vector<std::string> names) { List() = std::move(names); }
const std::vector<std::string>& RandomNames::names() { return List(); }

std::string RandomNames::GetRandomName() {
    const auto& names = List();
    // Returning before the draw leaves the shared generator untouched.
    if (names.empty()) {
        if (!gWarned) Debug::Log("Random names: no list of names is loaded");
        gWarned = true;
        return std::string();
    }
    return names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace engine
