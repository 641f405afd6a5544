// Where the game's content (levels, names, catalogues) lives: the folder
// named by $ALTAR_CONTENT_DIR, else the content folder the build came from.
#pragma once

#include <string>

namespace game {

std::string ContentDir();
std::string ContentPath(const std::string& relative);

}  // namespace game
