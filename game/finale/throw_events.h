// The bouquet's moments as they happen, for whoever watches a run (the app's
// report writes them into its timeline): the finale's walk to the throw
// point, the tap with its score, the throw and the catch; and each ram in
// the race.
#pragma once

#include <string>

#include "platform/sdk/notification.h"

namespace game {

struct ThrowEvent {
    std::string what;  // "walk", "tap", "throw" or "catch"
    int score = 0;     // the speed meter's score, for "tap" and "throw"
};

engine::Notification<const ThrowEvent&>& ThrowEvents();

// A runner with a bouquet ran into another's back; by the runners' names.
struct RamEvent {
    std::string rammer, rammed;
};

engine::Notification<const RamEvent&>& RamEvents();

}  // namespace game
