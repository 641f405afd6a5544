// The app's persistent data folder: where the stored settings, the save
// files, the events and the debug log live. The game's main resolves it once
// from the command line and the environment and sets it for everyone.
#pragma once

#include <optional>
#include <string>

#include "platform/core/status.h"

namespace engine {

class DataFolder {
public:
    // `--data-dir DIR` when given, else $XDG_DATA_HOME/altar-dash (only an
    // absolute XDG_DATA_HOME counts), else $HOME/.local/share/altar-dash.
    static Result<std::string> Resolve(const std::optional<std::string>& overrideDir);
    // Creates the folder and its missing parents.
    static Status Create(const std::string& path);
    // Resolve, create and make it the current folder in one step.
    static Result<std::string> Prepare(const std::optional<std::string>& overrideDir);

    // The current data folder ("." until one is set).
    static const std::string& Path();
    static void Set(std::string path);
    // Whether a folder has been set in this process: tools that only build
    // scenes (the level checks) never set one and must not write into ".".
    static bool IsSet();
    // Path() + "/" + name.
    static std::string FilePath(const std::string& name);
};

}  // namespace engine
