// What a level scene reports when its result panel goes up, for whoever
// watches a run (the app's report, the autopilot, tests).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/notification.h"

namespace game {

struct LevelResult {
    int levelIndex = 0;  // the level number the player saw while playing
    int scene = 0;       // the scene number played
    bool complete = false;
    double at = 0;                             // real seconds since start
    int rank = 0;                              // the player's place: 1 on completion, her standing on failure
    std::optional<int> reward = std::nullopt;  // the diamonds the level paid, when the scene has a reward display
    std::optional<int> boost = std::nullopt;   // the result screen's boost percentage, with a reward display
    // The wedding items the player collected in the level, and whether her fever ran.
    int veils = 0, dresses = 0, bouquets = 0, heels = 0;
    bool feverRan = false;
    // The bouquet throw's score (the speed meter's multiplier), on a level that ended with the throw.
    std::optional<int> throwScore = std::nullopt;
    std::string playerName;                    // the player's runner's name in this race
    std::vector<std::string> rivalNames;       // each rival's name, in the race's last standings order
    // The gradual-unlock entry the level stepped (its name and progress after
    // the level), and the limited offer the level showed.
    struct Unlock {
        std::string name;
        float percentage = 0;
        bool unlocked = false;
    };
    std::optional<Unlock> unlock = std::nullopt;
    std::optional<std::string> offer = std::nullopt;
};

// What became of a rewarded video the level controller asked for: "shown"
// when it is on screen, "granted" when its reward was given, "failed" when
// it could not be shown, "closed" when it went without a reward.
struct VideoEvent {
    std::string placement;
    std::string what;
};

// Every result in the order they happen.
engine::Notification<const LevelResult&>& LevelResults();
engine::Notification<const VideoEvent&>& VideoEvents();

}  // namespace game
