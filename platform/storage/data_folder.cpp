/*
 * Works out the app's data folder, creates it and remembers it for the process. Prepare chains
 * Resolve, Create and Set and stops at the first failure, so the current path changes only once
 * the folder is there.
 */
#include "platform/storage/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr const char* kAppFolder = "altar-dash";

std::string& Current() {
    static std::string path = ".";
    return path;
}

// Kept apart from the path, because "." can be either the initial value or a folder that was set.
bool& Chosen() {
    static bool chosen = false;
    return chosen;
}

// A lone "/" survives: "/data//" becomes "/data" and "//" becomes "/".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Result<std::string> DataFolder::Resolve(const std::optional<std::string>& overrideDir) {
    if (overrideDir) {
        // An option given but empty is an error; it does not fall back to the environment.
        if (overrideDir->empty()) return Result<std::string>::Error("the data folder option is empty");
        return WithoutTrailingSlashes(*overrideDir);
    }
    // Relative XDG paths are invalid by the base-directory rules and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return WithoutTrailingSlashes(xdg) + "/" + kAppFolder;
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0')
        return Result<std::string>::Error("no data folder: neither XDG_DATA_HOME nor HOME is set");
    return WithoutTrailingSlashes(home) + "/.local/share/" + kAppFolder;
}

Status DataFolder::Create(const std::string& path) {
    if (path.empty()) return Status::Error("the data folder path is empty");
    // Starts at 1 so a leading slash never yields an empty part. "/a/b" makes "/a" at pos 2 and
    // "/a/b" at pos 4.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return Status::Error("cannot create the data folder " + part + ": " + std::strerror(errno));
    }
    // mkdir also reports EEXIST when a plain file has that name, so the loop alone does not prove
    // there is a folder.
    if (!IsFolder(path)) return Status::Error("the data folder " + path + " is not a folder");
    return Status::Ok();
}

Result<std::string> DataFolder::Prepare(const std::optional<std::string>& overrideDir) {
    auto path = Resolve(overrideDir);
    if (!path) return path;
    if (Status made = Create(*path); !made) return Result<std::string>(made);
    Set(*path);
    return path;
}

const std::string& DataFolder::Path() { return Current(); }
void DataFolder::Set(std::string path) {
    Current() = WithoutTrailingSlashes(std::move(path));
    Chosen() = true;
}
bool DataFolder::IsSet() { return Chosen(); }
std::string DataFolder::FilePath(const std::string& name) { return Current() + "/" + name; }

}  // namespace engine
