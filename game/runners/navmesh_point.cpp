/*
 * Looks up waypoints by index and steps the leading checkpoint along the list, one entry at a
 * time.
 */
#include "game/runners/navmesh_point.h"

#include "game/runners/point.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"

namespace game {

void NavmeshPoint::OnEnable() { finishPoint = points.empty() ? nullptr : points.back(); }

void NavmeshPoint::Start() {
    // With waypoints 0 to 5, it is number 4 whose box is scaled.
    if (points.size() < 2 || !points[points.size() - 2]) return;
    if (auto* box = points[points.size() - 2]->GetComponent<engine::BoxCollider>()) {
        box->size = {box->size.x * kCatchWidth, box->size.y * kCatchHeight, box->size.z * kCatchDepth};
    }
}

Point* NavmeshPoint::GetNextPoint(int32_t _currentPointCount) const {
    if (_currentPointCount < 0 || _currentPointCount >= static_cast<int32_t>(points.size())) return nullptr;
    return points[_currentPointCount];
}

void NavmeshPoint::GetNextCheckPoint() {
    // Point stores the touched waypoint's id first, so touching 3 makes 4 the leading checkpoint.
    // Both pointCount and the list's real size limit the step.
    int32_t n = crrCheckPointID + 1;
    // Past the end of the list there is nothing to lead to: the checkpoint stays.
    if (n >= pointCount || n >= static_cast<int32_t>(points.size())) return;
    crrCheckPointID = n;
    crrCheckPoint = points[n];
}

}  // namespace game
