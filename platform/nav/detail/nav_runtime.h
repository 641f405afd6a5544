// A built navigation mesh with its query object and its crowd: what the
// surface owns and the agents steer through. Private to the navigation
// module; agents are addressed by their crowd slot.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/vector.h"
#include "platform/nav/detail/nav_mesh_build.h"

class dtNavMeshQuery;
class dtCrowd;

namespace engine::detail {

struct CrowdAgentSettings {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 0;
    float maxAcceleration = 0;
    bool avoidObstacles = true;
};

struct CrowdAgentState {
    Vector3 position;
    Vector3 velocity;
    bool pathPending = false;
    bool hasPath = false;
};

class NavRuntime {
public:
    // Null when the crowd cannot be made (the reason goes to the log).
    static std::unique_ptr<NavRuntime> Create(BuiltNavMesh built, int maxAgents, float maxAgentRadius);
    ~NavRuntime();

    // The point of the mesh nearest to `p` within a box of the given half
    // size, if there is one.
    bool FindNearest(Vector3 p, Vector3 halfExtents, Vector3* nearest) const;
    // The same with no limit on the distance.
    bool FindNearestAnywhere(Vector3 p, Vector3* nearest) const;

    // A planned path from the mesh point near `from` toward the one near `to`
    // (both within `halfExtents`): its corners, the first at the start and
    // the last where the path ends. False when `from` is off the mesh.
    // `reached` tells whether it ends on the polygon under `to`; when `to`
    // is off the mesh the path heads for the nearest point of the mesh.
    bool PlanPath(Vector3 from, Vector3 to, Vector3 halfExtents, std::vector<Vector3>* corners, bool* reached) const;

    int AddAgent(Vector3 onMesh, const CrowdAgentSettings& settings);  // −1 when the crowd is full
    void RemoveAgent(int slot);
    void SetAgentSettings(int slot, const CrowdAgentSettings& settings);
    // Lowers the agent's current velocity to `speed` at once.
    void LimitVelocity(int slot, float speed);
    // Heads for the point of the mesh nearest to `target` that the agent
    // can reach; gives it back.
    bool RequestTarget(int slot, Vector3 target, Vector3* onMesh);
    void ResetTarget(int slot);
    CrowdAgentState State(int slot) const;
    // Along the path's corners, then straight from the last corner known.
    float RemainingDistance(int slot) const;

    void Update(float dt);

    int polygonCount() const { return polygonCount_; }

private:
    NavRuntime() = default;

    NavMeshPtr mesh_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    Vector3 boundsMin_, boundsMax_;
    int polygonCount_ = 0;
    std::vector<uint32_t> reachable_;  // scratch for the reachable polygons
};

}  // namespace engine::detail
