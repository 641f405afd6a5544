#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <vector>

#include "platform/core/debug.h"
#include "platform/nav/detail/agent_registry.h"
#include "platform/nav/detail/nav_runtime.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace detail {

std::vector<NavMeshAgent*>& EnabledAgents() {
    static std::vector<NavMeshAgent*> all;
    return all;
}

}  // namespace detail

namespace {

// Closer than this, the object is where the agent left it.
constexpr float kSamePlace = 1e-3f;

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    Leave();
    if (registered_) {
        auto& all = detail::EnabledAgents();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
}

bool NavMeshAgent::live() const {
    return !destroyed() && !gameObject()->destroyed() && isActiveAndEnabled();
}

void NavMeshAgent::OnEnable() {
    if (!registered_) {
        detail::EnabledAgents().push_back(this);
        registered_ = true;
    }
    if (NavMeshSurface* s = NavMeshSurface::ActiveIn(gameObject()->world())) TryJoin(s);
}

void NavMeshAgent::OnDisable() {
    Leave();
    hasDestination_ = false;
    if (registered_) {
        auto& all = detail::EnabledAgents();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
        registered_ = false;
    }
}

bool NavMeshAgent::FindUnder(Vector3 p, Vector3* onMesh) const {
    // The walkable area stops the build's agent radius short of every edge,
    // so an object standing at the very edge of the ground still counts.
    const NavMeshBuildSettings& s = surface_->settings;
    const float across = std::max(0.0f, radius) + std::max(0.0f, s.agentRadius) + s.cellSize;
    const float up = std::max(height, s.agentHeight);
    return surface_->runtime()->FindNearest(p, {across, up, across}, onMesh);
}

bool NavMeshAgent::TryJoin(NavMeshSurface* surface) {
    surface_ = surface;
    const Vector3 objectAt = transform()->position();
    Vector3 at;
    if (!FindUnder(objectAt, &at) || !Place(at)) {
        surface_ = nullptr;
        return false;
    }
    lastWritten_ = objectAt;
    positionWasUpdated_ = updatePosition;
    return true;
}

bool NavMeshAgent::Place(Vector3 onMesh) {
    detail::NavRuntime* rt = surface_->runtime();
    if (slot_ >= 0) rt->RemoveAgent(slot_);
    slot_ = rt->AddAgent(onMesh, {radius, height, isStopped ? 0.0f : speed, acceleration});
    if (slot_ < 0) {
        Debug::Log("NavMeshAgent: the crowd is full, " + gameObject()->name + " stays off the mesh");
        surface_ = nullptr;
        return false;
    }
    if (hasDestination_) {
        Vector3 clamped;
        if (rt->RequestTarget(slot_, destination_, &clamped)) destination_ = clamped;
    }
    return true;
}

void NavMeshAgent::Leave() {
    if (slot_ >= 0 && surface_ && surface_->runtime()) surface_->runtime()->RemoveAgent(slot_);
    slot_ = -1;
    surface_ = nullptr;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!live()) return false;
    destination_ = target;
    hasDestination_ = true;
    if (slot_ < 0) return false;
    Vector3 clamped;
    if (!surface_->runtime()->RequestTarget(slot_, target, &clamped)) return false;
    destination_ = clamped;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (slot_ >= 0) surface_->runtime()->ResetTarget(slot_);
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!live()) return false;
    NavMeshSurface* surface = surface_ ? surface_ : NavMeshSurface::ActiveIn(gameObject()->world());
    if (!surface) return false;
    NavMeshSurface* before = surface_;
    surface_ = surface;
    Vector3 at;
    if (!FindUnder(position, &at)) {
        surface_ = before;
        return false;
    }
    if (!Place(at)) return false;
    transform()->SetPosition(at);
    lastWritten_ = transform()->position();
    positionWasUpdated_ = updatePosition;
    return true;
}

Vector3 NavMeshAgent::velocity() const {
    return slot_ >= 0 ? surface_->runtime()->State(slot_).velocity : Vector3::zero();
}

float NavMeshAgent::remainingDistance() const {
    return slot_ >= 0 && hasDestination_ ? surface_->runtime()->RemainingDistance(slot_) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    return slot_ >= 0 && hasDestination_ && surface_->runtime()->State(slot_).hasPath;
}

bool NavMeshAgent::pathPending() const { return slot_ >= 0 && surface_->runtime()->State(slot_).pathPending; }

Vector3 NavMeshAgent::nextPosition() const {
    return slot_ >= 0 ? surface_->runtime()->State(slot_).position : transform()->position();
}

void NavMeshAgent::BeforeCrowdStep() {
    detail::NavRuntime* rt = surface_->runtime();
    // Someone else moved the object (a mover carried it while position
    // updates were off, or the game set it): carry on from there.
    const Vector3 objectAt = transform()->position();
    const bool resumed = updatePosition && !positionWasUpdated_;
    const bool movedByOthers = updatePosition && Vector3::Distance(objectAt, lastWritten_) > kSamePlace;
    if ((resumed || movedByOthers) && Vector3::Distance(objectAt, rt->State(slot_).position) > kSamePlace) {
        Vector3 at;
        if (!FindUnder(objectAt, &at)) {
            Leave();  // off the mesh now; it joins again once it stands over it
            return;
        }
        if (!Place(at)) return;
    }
    if (updatePosition) lastWritten_ = objectAt;
    positionWasUpdated_ = updatePosition;

    const bool onPath = hasDestination_ && rt->State(slot_).hasPath;
    const float remaining = onPath ? rt->RemainingDistance(slot_) : 0.0f;
    const bool inStoppingRange = onPath && stoppingDistance > 0 && remaining <= stoppingDistance;
    // Avoidance keeps an agent a radius clear of the mesh's edges, which
    // would leave it short of a destination at the edge; the last stretch
    // goes straight (agents still push each other apart).
    const bool finalApproach = onPath && remaining <= 2 * radius;
    const float top = std::max(0.0f, speed);
    rt->SetAgentSettings(slot_,
                         {radius, height, isStopped || inStoppingRange ? 0.0f : top, acceleration, !finalApproach});
    // A lowered speed holds from this frame on, not after braking down to it.
    rt->LimitVelocity(slot_, top);
}

void NavMeshAgent::AfterCrowdStep(float dt) {
    const detail::CrowdAgentState state = surface_->runtime()->State(slot_);
    if (updatePosition) {
        transform()->SetPosition(state.position);
        lastWritten_ = transform()->position();
    }
    positionWasUpdated_ = updatePosition;
    const Vector3 flat{state.velocity.x, 0, state.velocity.z};
    if (updateRotation && flat.sqrMagnitude() > 1e-4f) {
        const Quaternion facing = Quaternion::LookRotation(flat);
        transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(), facing, angularSpeed * dt));
    }
}

}  // namespace engine
