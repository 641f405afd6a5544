// Random first names for the AI brides, drawn with the game's shared random
// generator from a list of names, one per line (UTF-8).
#pragma once

#include <string>
#include <vector>

#include "platform/core/status.h"

namespace engine {

class RandomNames {
public:
    // Blank lines and lines starting with '#' are skipped; a byte-order
    // mark and line-end spaces are dropped.
    static Status Load(const std::string& path);
    static void SetNames(std::vector<std::string> names);
    static const std::vector<std::string>& names();

    // One draw of the shared generator; an empty text (and one log line)
    // when no list has been loaded.
    static std::string GetRandomName();
};

}  // namespace engine
