// The player's name as the game treats it: plain text everywhere (never
// markup, a format, a query or a path). Stored exactly as confirmed; shown
// through ShownName, which makes any text safe to draw in a small label.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game::player_name {

// The name given to a player who has not chosen one, or confirms a blank one.
inline constexpr const char* kDefault = "Player";
// The most characters (code points) the name field takes while typing.
inline constexpr int kTypingLimit = 24;
// The most characters a flag, the standings or the runner's label show;
// a longer name is cut there (not in storage) and ends in "...".
inline constexpr size_t kShownLimit = 14;

// The name a confirmed field text gives: "Player" when the text is empty or
// only white space, otherwise the text exactly as typed (not trimmed).
std::string FromField(const std::string& fieldText);
// True when every character is white space (ASCII or Unicode spaces).
bool IsBlank(std::string_view text);
// The same text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);
// The text for drawing: invalid UTF-8 replaced by U+FFFD, control and
// direction-override characters dropped, cut to `limit` characters.
std::string ShownName(std::string_view name, size_t limit = kShownLimit);

}  // namespace game::player_name
