// The bouquet finale's moments as they happen (the walk to the throw point,
// the tap with its score, the throw, the catch), for whoever watches a run:
// the app's report writes them into its timeline.
#pragma once

#include <string>

#include "platform/sdk/notification.h"

namespace game {

struct ThrowEvent {
    std::string what;  // "walk", "tap", "throw" or "catch"
    int score = 0;     // the speed meter's score, for "tap" and "throw"
};

engine::Notification<const ThrowEvent&>& ThrowEvents();

}  // namespace game
