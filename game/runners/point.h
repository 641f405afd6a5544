// One waypoint of the AI brides' track: a trigger that moves the level's
// leading checkpoint on when any bride runs through it.
#pragma once

#include <cstdint>

#include "platform/scene/behaviour.h"

namespace game {

class NavmeshPoint;

class Point : public engine::Behaviour {
public:
    int32_t pointID = 0;  // the waypoint's index in the level's list
    bool active = false;  // the leading checkpoint has passed it
    NavmeshPoint* navmeshPoint = nullptr;
    bool isLastPoint = false;  // the last waypoint before the finish

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
