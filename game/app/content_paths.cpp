/*
 * Joins relative names to a root folder looked up on each call; an empty override counts as unset.
 */
#include "game/app/content_paths.h"

#include <cstdlib>

namespace game {

std::string ContentDir() {
    if (const char* env = std::getenv("ALTAR_CONTENT_DIR"); env && *env) return env;
    return ALTAR_DEFAULT_CONTENT_DIR;
}

std::string ContentPath(const std::string& relative) { return ContentDir() + "/" + relative; }

}  // namespace game
