/*
 * Cuts the mesh from the world's enabled sources and drives the agents that walk on it. Awake
 * enters the surface in a static list and hooks its crowd step into the world; Start builds unless
 * a build already succeeded. Each crowd step then takes in waiting agents, prepares those on this
 * surface, advances the runtime and lets them apply the result. Agents are detached before the
 * runtime is replaced or the surface ends.
 */
#include "platform/nav/nav_mesh_surface.h"

#include <algorithm>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/nav/detail/agent_registry.h"
#include "platform/nav/detail/nav_mesh_build.h"
#include "platform/nav/detail/nav_runtime.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/scene/world.h"

namespace engine {

namespace {

std::vector<NavMeshSurface*>& Surfaces() {
    static std::vector<NavMeshSurface*> all;
    return all;
}

}  // namespace

NavMeshSurface::NavMeshSurface() { crowdStep_.surface = this; }

NavMeshSurface::NavMeshSurface(NavMeshBuildSettings s) : NavMeshSurface() { settings = s; }

// Covers a surface that ends without OnDestroy; after OnDestroy both calls find nothing left to
// do.
NavMeshSurface::~NavMeshSurface() {
    DetachAgents();
    Unregister();
}

int NavMeshSurface::polygonCount() const { return runtime_ ? runtime_->polygonCount() : 0; }

NavMeshPath NavMeshSurface::CalculatePath(Vector3 from, Vector3 to) const {
    NavMeshPath path;
    if (!runtime_) return path;
    // With the default settings this reaches 2 * 0.5 + 0.2 = 1.2 units sideways and 2 up or down.
    const float across = 2 * std::max(0.0f, settings.agentRadius) + settings.cellSize;
    const float up = std::max(0.0f, settings.agentHeight);
    bool reached = false;
    if (!runtime_->PlanPath(from, to, {across, up, across}, &path.corners, &reached)) {
        // Drops whatever the failed plan wrote, so an Invalid path has no corners.
        path.corners.clear();
        return path;
    }
    path.status = reached ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return path;
}

void NavMeshSurface::Awake() {
    // The module stays with the world until the surface ends: the world's
    // module list must not change while it is being walked, and hiding an
    // object can happen in the middle of a physics step.
    world_ = gameObject()->world();
    world_->AddModule(&crowdStep_);
    Surfaces().push_back(this);
    registered_ = true;
}

void NavMeshSurface::Start() {
    if (!isBuilt()) BuildNavMesh();
}

void NavMeshSurface::OnDisable() { DetachAgents(); }

void NavMeshSurface::OnDestroy() {
    DetachAgents();
    Unregister();
}

void NavMeshSurface::Unregister() {
    // Before Awake world_ is null, and both OnDestroy and the destructor come here; the flag lets
    // one call through per registration.
    if (!registered_) return;
    registered_ = false;
    world_->RemoveModule(&crowdStep_);
    auto& all = Surfaces();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

NavMeshSurface* NavMeshSurface::ActiveIn(const World* world) {
    // If several surfaces of a world are usable, the one that woke first wins.
    for (NavMeshSurface* s : Surfaces())
        if (s->world_ == world && s->usable()) return s;
    return nullptr;
}

bool NavMeshSurface::usable() const { return runtime_ && !destroyed() && isActiveAndEnabled(); }

bool NavMeshSurface::BuildNavMesh() {
    // Agents must leave while the runtime they were in still exists.
    DetachAgents();
    runtime_.reset();
    World* world = gameObject()->world();
    detail::NavGeometry geometry;
    for (NavMeshSource* source : world->FindObjectsOfType<NavMeshSource>())
        if (source->enabled())
            geometry.Add(source->mesh, *source->transform(), source->area == NavArea::Walkable);
    // Never below 2: a radius of 0.5 gives 2, a radius of 1.5 gives 3.
    const float maxRadius = std::max(settings.agentRadius, 1.0f) * 2.0f;
    runtime_ = detail::NavRuntime::Create(detail::BuildNavMesh(geometry, settings), settings.maxAgents, maxRadius);
    if (runtime_) JoinWaitingAgents();
    return runtime_ != nullptr;
}

void NavMeshSurface::DetachAgents() {
    for (NavMeshAgent* a : detail::EnabledAgents())
        if (a->surface_ == this) a->Leave();
}

void NavMeshSurface::JoinWaitingAgents() {
    if (!usable()) return;
    auto& agents = detail::EnabledAgents();
    // Indexing with the size read afresh each pass stays valid if the list grows during a join.
    for (size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent* a = agents[i];
        if (!a->surface_ && a->live() && a->gameObject()->world() == world_) a->TryJoin(this);
    }
}

void NavMeshSurface::StepCrowd() {
    // A disabled surface keeps its module in the world, so the step still arrives and has to be
    // turned away here.
    if (!usable()) return;
    // Agents whose objects were off the mesh try again each frame.
    JoinWaitingAgents();
    const float dt = Time::deltaTime();
    // Tested after the join, so agents can enter the crowd even while time stands still.
    if (dt <= 0) return;  // paused: nothing moves, nothing turns
    auto& agents = detail::EnabledAgents();
    // Every agent prepares before the one shared update, and none reads its result until that
    // update is done.
    for (size_t i = 0; i < agents.size(); ++i)
        if (agents[i]->surface_ == this && agents[i]->live()) agents[i]->BeforeCrowdStep();
    runtime_->Update(dt);
    for (size_t i = 0; i < agents.size(); ++i)
        if (agents[i]->surface_ == this && agents[i]->live()) agents[i]->AfterCrowdStep(dt);
}

}  // namespace engine
