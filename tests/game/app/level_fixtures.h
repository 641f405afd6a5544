// Level files for the validator's tests: a sound level (a straight track
// with waypoints, four cry spots, a generator and a diamond run) whose
// top-level members a case may replace, and the bouquet lane a level scene
// must hold, built as plain objects.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/app/level_validator.h"
#include "game/scenes/level_bouquet_lane.h"
#include "platform/scene/world.h"

namespace game::testing {

using LevelMembers = std::map<std::string, std::string>;  // member → its JSON

inline LevelMembers SoundLevelMembers() {
    return {
        {"levelName", R"("Fixture")"},
        {"track", R"([{"model":"TrackStraight","position":[0,0,15],"length":30}])"},
        {"starts", R"([[0,0,1],[-1,0,1],[1,0,1],[0,0,0]])"},
        {"finish", R"({"position":[0,0,24]})"},
        {"groom", R"({"position":[0,0.28,28],"rotationY":180})"},
        {"kissPoint", R"([0,0.28,27])"},
        {"crySpots", R"([[-1.5,0,25],[1.5,0,25],[-1.5,0,26],[1.5,0,26]])"},
        {"waypoints", R"([[0,0,8],{"id":1,"position":[0,0,16]},[0,0,23]])"},
        {"generators", R"([{"name":"Obstacles1","kind":"obstacles","position":[0,0,12],"count":3,"spacing":2}])"},
        {"diamondRuns", R"([{"name":"Run1","position":[1,0,8],"count":6,"spacing":1.5}])"},
        {"camera",
         R"({"intro":{"position":[0,5,-6],"lookAt":[0,0,5]},"follow":{"position":[0,4,-5],"lookAt":[0,1,4]}})"},
    };
}

// The sound level with `changes` applied; an empty text drops the member.
inline std::string LevelText(const LevelMembers& changes = {}) {
    LevelMembers members = SoundLevelMembers();
    for (const auto& [key, json] : changes) {
        if (json.empty())
            members.erase(key);
        else
            members[key] = json;
    }
    std::string text = "{";
    for (const auto& [key, json] : members) text += (text.size() > 1 ? ",\n" : "") + ("\"" + key + "\":" + json);
    return text + "}";
}

// The lane and every one of its parts except `without`, past the track's
// end, its throw camera behind the throw point.
inline void AddBouquetLane(engine::World& world, const std::string& without = "") {
    engine::GameObject* lane = world.CreateObject(bouquet_lane_names::kLane);
    lane->transform()->localPosition = {0, 0, 40};
    for (const char* name : bouquet_lane_names::kChildren)
        if (name != without) {
            engine::GameObject* part = world.CreateObject(name, lane->transform());
            if (std::string(name) == bouquet_lane_names::kThrowCamera) part->transform()->localPosition = {0, 3.2f, -6};
        }
}

}  // namespace game::testing
