// Feeds arbitrary bytes, up to a few hundred KB, to the remote-config reader
// and fills the game's A/B record from what it accepts: an answer or an
// error, never a crash, a hang or a stack overflow (nesting, huge objects).
// Run with -max_len=400000 so inputs grow large enough to reach the limits.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/player_config.h"
#include "platform/sdk/advertising.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto values = engine::Advertising::ParseRemoteValues(text);
    if (!values) {
        if (values.error().empty()) std::abort();
        return 0;
    }
    if (!values->isObject()) std::abort();
    game::PlayerConfig config;
    if (!engine::FillRecord(*values, config).ok()) std::abort();
    return 0;
}
