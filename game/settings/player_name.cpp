#include "game/settings/player_name.h"

#include <vector>

#include "platform/ui/font.h"

namespace game::player_name {

namespace {

bool IsSpace(uint32_t cp) {
    return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Characters that would move or hide other text: C0/C1 controls, the line
// separators, and the bidirectional marks and overrides (a right-to-left
// override in a name would turn the standings row around it).
bool IsHidden(uint32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029 || cp == 0x200E ||
           cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

}  // namespace

bool IsBlank(std::string_view text) {
    for (uint32_t cp : engine::DecodeUtf8(text))
        if (!IsSpace(cp)) return false;
    return true;
}

std::string FromField(const std::string& fieldText) { return IsBlank(fieldText) ? kDefault : fieldText; }

std::string ValidUtf8(std::string_view text) { return engine::EncodeUtf8(engine::DecodeUtf8(text)); }

std::string ShownName(std::string_view name, size_t limit) {
    std::vector<uint32_t> shown;
    size_t kept = 0;
    bool cut = false;
    for (uint32_t cp : engine::DecodeUtf8(name)) {
        if (IsHidden(cp)) continue;
        if (kept == limit) {
            cut = true;
            break;
        }
        shown.push_back(cp);
        ++kept;
    }
    std::string out = engine::EncodeUtf8(shown);
    if (cut) out += "...";
    return out;
}

}  // namespace game::player_name
