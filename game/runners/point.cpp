/*
 * Lets the front-most bride push the leading checkpoint to the waypoint after this one.
 */
#include "game/runners/point.h"

#include "game/common/tags.h"
#include "game/runners/navmesh_point.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace game {

void Point::OnEnable() { navmeshPoint = engine::FindObjectOfType<NavmeshPoint>(); }

void Point::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::kBridge) || active || !navmeshPoint) return;
    // Touching the leading checkpoint itself counts: with 4 leading, waypoint 4 goes on and
    // waypoint 3 is ignored.
    if (navmeshPoint->crrCheckPoint && pointID < navmeshPoint->crrCheckPoint->pointID) return;
    navmeshPoint->crrCheckPointID = pointID;
    navmeshPoint->GetNextCheckPoint();
    active = true;
}

}  // namespace game
