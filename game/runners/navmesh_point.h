// The level's list of waypoints for the AI brides, in track order, and the
// leading checkpoint: the waypoint just after the front-most one any bride
// has reached.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"

namespace game {

class Point;

class NavmeshPoint : public engine::Behaviour {
public:
    std::vector<Point*> points;
    int32_t pointCount = 0;  // how far the leading checkpoint may go
    int32_t crrCheckPointID = 0;
    Point* firstPoint = nullptr;
    Point* lastPoint = nullptr;
    Point* finishPoint = nullptr;
    Point* crrCheckPoint = nullptr;

    // The wide catch of the waypoint before the last, so no bride slips past it.
    static constexpr float kCatchWidth = 10, kCatchHeight = 30, kCatchDepth = 3;

    void OnEnable() override;
    void Start() override;

    // The entry at that index; null outside the list.
    Point* GetNextPoint(int32_t _currentPointCount) const;
    void GetNextCheckPoint();
};

}  // namespace game
