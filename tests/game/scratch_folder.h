// A data folder of this test process's own, emptied each time it is asked
// for, so scenes that write save files never touch the source tree and
// parallel test processes never share one. Removed when the process ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace game::testing {

inline const std::string& ScratchDataFolder() {
    struct Folder {
        std::string path;
        Folder() {
            path =
                (std::filesystem::temp_directory_path() / ("altar-game-data-" + std::to_string(::getpid()))).string();
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    std::error_code ec;
    std::filesystem::remove_all(folder.path, ec);
    std::filesystem::create_directories(folder.path, ec);
    return folder.path;
}

}  // namespace game::testing
