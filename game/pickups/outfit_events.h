// The player's outfit changes as they happen (an item put on, the dress
// torn, a mud splash, fever starting and ending), for whoever watches a run:
// the app's report writes them into its timeline.
#pragma once

#include <string>

#include "platform/sdk/notification.h"

namespace game {

struct OutfitEvent {
    std::string what;  // "picked", "torn", "mud", "fever start", "fever end"
    std::string item;  // for "picked": "veil", "dress", "bouquet", "heels" or "wings"; else empty
};

engine::Notification<const OutfitEvent&>& OutfitEvents();

// The item's name as the report writes it; empty for an unknown identifier.
const char* ItemName(int id);

}  // namespace game
