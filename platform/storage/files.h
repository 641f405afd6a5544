// Whole-file operations on full paths, for the save files. A write replaces
// the file atomically: a crash at any moment leaves the old content or the
// new one, never a torn or empty file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/status.h"

namespace engine {

class Files {
public:
    static bool Exists(const std::string& path);     // a regular file is there
    static bool IsSpecial(const std::string& path);  // something else is there: a FIFO, a device, a folder
    // The whole content, byte for byte. A missing file is an error too; call
    // Exists first when missing means "nothing stored yet". Only a regular
    // file is read (a FIFO would block, a device never end), and only up to
    // `maxBytes`: more is an error.
    static Result<std::string> ReadAllText(const std::string& path, size_t maxBytes = kMaxReadBytes);

    static constexpr size_t kMaxReadBytes = size_t{64} << 20;
    // UTF-8 as given, no byte-order mark added. Written to a temporary file in
    // the same folder, flushed to disk, renamed over the target, and the
    // folder flushed so the rename itself survives a power cut.
    static Status WriteAllText(const std::string& path, std::string_view text);
    // Removing a file that is not there succeeds: the goal is its absence.
    static Status Delete(const std::string& path);
};

}  // namespace engine
