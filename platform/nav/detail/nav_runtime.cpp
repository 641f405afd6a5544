/*
 * Wraps one Detour mesh with a query object for lookups and path planning, and a crowd that moves
 * agents over it. Create must succeed first; the slot AddAgent returns is then the key to the
 * agent calls. World points are snapped to a polygon before they reach a path search or the crowd,
 * and lookups share the crowd's filter 0, so planning and steering agree on what is walkable.
 * RequestTarget only queues a goal: Update plans and moves, and State and RemainingDistance read
 * what it left behind.
 */
#include "platform/nav/detail/nav_runtime.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"

namespace engine::detail {

// The header keeps reachable_ as plain uint32_t to stay free of Detour's headers, and
// RequestTarget passes that buffer where Detour writes dtPolyRef values.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "Recast is built with 32-bit polygon references");

namespace {

// Search nodes for one query. When a search runs out, PlanPath can get a partial path and
// RequestTarget an incomplete list of polygons; both check for it.
constexpr int kQueryNodes = 2048;
constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// Fills the whole parameter block each time, since an update replaces all of it. The ranges grow
// with the radius: 0.5 gives a neighbour range of 6 and an optimisation range of 15, while radius
// 0 gives 0 and the floor of 1.
dtCrowdAgentParams ToParams(const CrowdAgentSettings& s) {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.0f, s.radius);
    p.height = std::max(0.01f, s.height);
    p.maxAcceleration = std::max(0.0f, s.maxAcceleration);
    p.maxSpeed = std::max(0.0f, s.maxSpeed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = std::max(1.0f, p.radius * 30.0f);
    p.separationWeight = 2.0f;
    // Avoidance samples velocities up to the top speed; a standing agent
    // has nothing to sample.
    const bool avoid = s.avoidObstacles && p.maxSpeed > 0;
    p.updateFlags = avoid ? kUpdateFlags : (kUpdateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE);
    // Index 0 is the avoidance set that Create tunes, and filter 0 below is the one the lookups
    // use.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

// Takes over the mesh, and returns null if there is none. On a later failure rt's destructor frees
// whatever was already made.
std::unique_ptr<NavRuntime> NavRuntime::Create(BuiltNavMesh built, int maxAgents, float maxAgentRadius) {
    if (!built.mesh) return nullptr;
    std::unique_ptr<NavRuntime> rt(new NavRuntime());
    rt->mesh_ = std::move(built.mesh);
    rt->boundsMin_ = built.boundsMin;
    rt->boundsMax_ = built.boundsMax;
    rt->polygonCount_ = built.polygonCount;
    rt->query_ = dtAllocNavMeshQuery();
    rt->crowd_ = dtAllocCrowd();
    // The order matters: each pointer is tested before its init is called.
    if (!rt->query_ || dtStatusFailed(rt->query_->init(rt->mesh_.get(), kQueryNodes)) || !rt->crowd_ ||
        !rt->crowd_->init(std::max(1, maxAgents), maxAgentRadius, rt->mesh_.get())) {
        Debug::Log("NavMesh: the crowd could not be made");
        return nullptr;
    }
    // Must follow the crowd's init, which fills in the defaults copied here. Five divisions on two
    // rings plus the centre make 11 velocity samples a pass, so depth 2 costs 22 per agent.
    dtObstacleAvoidanceParams avoid = *rt->crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    rt->crowd_->setObstacleAvoidanceParams(0, &avoid);
    return rt;
}

// The crowd and the query hold raw pointers to the mesh. This body runs before mesh_ is destroyed,
// so the mesh outlives them. Either pointer may be null after a failed Create, which Detour's free
// functions accept.
NavRuntime::~NavRuntime() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
}

bool NavRuntime::FindNearest(Vector3 p, Vector3 halfExtents, Vector3* nearest) const {
    const float center[3] = {p.x, p.y, p.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float out[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested. On failure `nearest` stays untouched.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, crowd_->getFilter(0), &ref, out)) || !ref) return false;
    *nearest = ToVector(out);
    return true;
}

bool NavRuntime::FindNearestAnywhere(Vector3 p, Vector3* nearest) const {
    // Near first (cheap), then a box that covers the whole mesh from `p`.
    if (FindNearest(p, {2, 4, 2}, nearest)) return true;
    // Half size that reaches the farther bound, plus a margin of 1. For v = 10 and bounds 0 to 4
    // it is 11, so the box runs from -1 to 21.
    auto reach = [](float v, float lo, float hi) { return std::max(std::abs(v - lo), std::abs(v - hi)) + 1.0f; };
    Vector3 far{reach(p.x, boundsMin_.x, boundsMax_.x), reach(p.y, boundsMin_.y, boundsMax_.y),
                reach(p.z, boundsMin_.z, boundsMax_.z)};
    return FindNearest(p, far, nearest);
}

bool NavRuntime::PlanPath(Vector3 from, Vector3 to, Vector3 halfExtents, std::vector<Vector3>* corners,
                          bool* reached) const {
    corners->clear();
    *reached = false;
    const dtQueryFilter* filter = crowd_->getFilter(0);
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    const float fromAt[3] = {from.x, from.y, from.z};
    dtPolyRef startRef = 0;
    float start[3];
    if (dtStatusFailed(query_->findNearestPoly(fromAt, extents, filter, &startRef, start)) || !startRef) return false;

    bool targetOnMesh = true;
    Vector3 target;
    if (!FindNearest(to, halfExtents, &target)) {
        targetOnMesh = false;
        if (!FindNearestAnywhere(to, &target)) return false;
    }
    const float targetAt[3] = {target.x, target.y, target.z};
    // FindNearest drops the polygon reference, so a second lookup in a tiny box round the snapped
    // point recovers it.
    const float tiny[3] = {0.1f, 0.5f, 0.1f};
    dtPolyRef endRef = 0;
    float end[3];
    if (dtStatusFailed(query_->findNearestPoly(targetAt, tiny, filter, &endRef, end)) || !endRef) return false;

    // Room for every polygon: a path never visits one twice.
    std::vector<dtPolyRef> polys(static_cast<size_t>(polygonCount_) + 1);
    int polyCount = 0;
    const dtStatus found = query_->findPath(startRef, endRef, start, end, filter, polys.data(), &polyCount,
                                            static_cast<int>(polys.size()));
    if (dtStatusFailed(found) || polyCount == 0) return false;
    // On a mesh with separate pieces the search still succeeds, but ends at the polygon it got
    // closest with. Comparing the last polygon with endRef catches that too.
    const bool partial =
        dtStatusDetail(found, DT_PARTIAL_RESULT) || polys[static_cast<size_t>(polyCount - 1)] != endRef;

    // A partial path ends at the point of its last polygon nearest the goal.
    float last[3] = {end[0], end[1], end[2]};
    if (partial &&
        dtStatusFailed(query_->closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], end, last, nullptr)))
        return false;

    // The start, a corner at most per polygon crossed, and the end.
    const size_t maxPoints = polys.size() + 2;
    std::vector<float> points(maxPoints * 3);
    int pointCount = 0;
    if (dtStatusFailed(query_->findStraightPath(start, last, polys.data(), polyCount, points.data(), nullptr, nullptr,
                                                &pointCount, static_cast<int>(maxPoints))))
        return false;
    for (int i = 0; i < pointCount; ++i) corners->push_back(ToVector(&points[static_cast<size_t>(i) * 3]));
    *reached = targetOnMesh && !partial;
    return true;
}

// A fresh slot starts at rest with no target, so a caller that re-adds an agent must request its
// target again.
int NavRuntime::AddAgent(Vector3 onMesh, const CrowdAgentSettings& settings) {
    const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    const dtCrowdAgentParams params = ToParams(settings);
    return crowd_->addAgent(pos, &params);
}

void NavRuntime::RemoveAgent(int slot) { crowd_->removeAgent(slot); }

void NavRuntime::SetAgentSettings(int slot, const CrowdAgentSettings& settings) {
    const dtCrowdAgentParams params = ToParams(settings);
    crowd_->updateAgentParameters(slot, &params);
}

// Scales the actual, the avoidance-adjusted and the desired velocity, keeping direction. With
// limit 2, (3, 0, 4) has length 5 and becomes (1.2, 0, 1.6). Changing maxSpeed alone would let the
// agent brake gradually at its acceleration.
void NavRuntime::LimitVelocity(int slot, float speed) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
    if (!ag) return;
    speed = std::max(0.0f, speed);
    for (float* v : {ag->vel, ag->nvel, ag->dvel}) {
        const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (len > speed) {
            const float k = len > 0 ? speed / len : 0;
            v[0] *= k, v[1] *= k, v[2] *= k;
        }
    }
}

bool NavRuntime::RequestTarget(int slot, Vector3 target, Vector3* onMesh) {
    const dtCrowdAgent* ag = crowd_->getAgent(slot);
    if (!ag || !ag->active) return false;
    Vector3 nearest;
    if (!FindNearestAnywhere(target, &nearest)) return false;
    const dtQueryFilter* filter = crowd_->getFilter(0);
    const float center[3] = {nearest.x, nearest.y, nearest.z};
    const float tiny[3] = {0.1f, 0.5f, 0.1f};
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(query_->findNearestPoly(center, tiny, filter, &ref, out)) || !ref) return false;

    // The nearest point of the mesh may lie on a piece the agent cannot
    // get to; then it heads for the nearest point it can reach instead.
    const dtPolyRef from = ag->corridor.getFirstPoly();
    // An agent already on the target's polygon needs no reachability search.
    if (from && from != ref) {
        reachable_.resize(static_cast<size_t>(polygonCount_) + 1);
        int count = 0;
        // Wider than the whole mesh, so only missing links between polygons, not distance, keep
        // one out of the list.
        const float reach = Vector3::Distance(boundsMin_, boundsMax_) * 4.0f + 1.0f;
        const dtStatus st = query_->findPolysAroundCircle(from, ag->npos, reach, filter, reachable_.data(), nullptr,
                                                          nullptr, &count, static_cast<int>(reachable_.size()));
        // Only a complete list proves the target unreachable. If the search was cut short, the
        // snapped target is kept and the crowd plans towards it.
        const bool complete = dtStatusSucceed(st) && !dtStatusDetail(st, DT_BUFFER_TOO_SMALL | DT_OUT_OF_NODES);
        bool reached = false;
        for (int i = 0; i < count && !reached; ++i) reached = reachable_[i] == ref;
        if (complete && !reached && count > 0) {
            const float want[3] = {target.x, target.y, target.z};
            float best = -1;
            for (int i = 0; i < count; ++i) {
                float p[3];
                if (dtStatusFailed(query_->closestPointOnPoly(reachable_[i], want, p, nullptr))) continue;
                const float d = Vector3::Distance(ToVector(p), target);
                // Distance is measured from the point asked for, not the snapped one. If no
                // polygon gives a point, ref and out keep the snapped target.
                if (best < 0 || d < best) best = d, ref = reachable_[i], out[0] = p[0], out[1] = p[1], out[2] = p[2];
            }
        }
    }
    if (!crowd_->requestMoveTarget(slot, ref, out)) return false;
    *onMesh = ToVector(out);
    return true;
}

void NavRuntime::ResetTarget(int slot) { crowd_->resetMoveTarget(slot); }

// An empty slot gives the default state. After a failed or reset target both path flags are false.
CrowdAgentState NavRuntime::State(int slot) const {
    const dtCrowdAgent* ag = crowd_->getAgent(slot);
    CrowdAgentState s;
    if (!ag || !ag->active) return s;
    s.position = ToVector(ag->npos);
    s.velocity = ToVector(ag->vel);
    s.pathPending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                    ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                    ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    s.hasPath = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    return s;
}

float NavRuntime::RemainingDistance(int slot) const {
    const dtCrowdAgent* ag = crowd_->getAgent(slot);
    if (!ag || !ag->active || ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
        ag->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return 0;
    Vector3 at = ToVector(ag->npos);
    const Vector3 target = ToVector(ag->targetPos);
    // Until the path is ready there are no corners to follow, so the straight line stands in for
    // it.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return Vector3::Distance(at, target);
    float d = 0;
    bool reachedEnd = false;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 c = ToVector(&ag->cornerVerts[i * 3]);
        d += Vector3::Distance(at, c);
        at = c;
        if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
    }
    // The crowd keeps just the next few corners. With the agent at (0, 0, 0), corners (3, 0, 0)
    // and (3, 0, 4) and the target at (3, 0, 9), the sum is 3 + 4 + 5 = 12. Bends beyond the last
    // known corner are not counted, so the result can be too short.
    if (!reachedEnd) d += Vector3::Distance(at, target);
    return d;
}

// Queued path requests are also worked on here, so a target may stay pending over several calls.
void NavRuntime::Update(float dt) { crowd_->update(dt, nullptr); }

}  // namespace engine::detail
