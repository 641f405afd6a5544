// The level's navigation mesh and the crowd of agents that walk on it.
// Before its first frame (or when BuildNavMesh is called) it gathers every
// enabled NavMeshSource on an active object of its world, in world space,
// and builds the mesh with `settings`. Once a frame, after every
// component's Update, it steps the crowd with the frame time and the
// agents write their objects' transforms. One surface per scene.
#pragma once

#include <memory>

#include "platform/nav/nav_mesh_path.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/scene/component.h"
#include "platform/scene/engine_module.h"

namespace engine {

class World;
class NavMeshAgent;
namespace detail {
class NavRuntime;
}

class NavMeshSurface : public Component {
public:
    NavMeshSurface();
    explicit NavMeshSurface(NavMeshBuildSettings s);
    ~NavMeshSurface() override;

    NavMeshBuildSettings settings;

    // Builds (again) from the sources there are now. Agents on the old mesh
    // join the new one where their objects stand. False when nothing
    // walkable came out; a line goes to the log.
    bool BuildNavMesh();
    bool isBuilt() const { return runtime_ != nullptr; }
    int polygonCount() const;

    // The path an agent standing at `from` would plan to `to` on the built
    // mesh. Both are taken to the mesh within reach of an agent of
    // `settings` (its radius twice and a cell across, its height up and
    // down), as an agent joins. Invalid before a build.
    NavMeshPath CalculatePath(Vector3 from, Vector3 to) const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMeshAgent;

    // The crowd steps after the frame's updates, as engine modules do.
    struct CrowdStep final : EngineModule {
        NavMeshSurface* surface = nullptr;
        void AfterUpdate() override { surface->StepCrowd(); }
    };

    // The built, enabled surface of a world that agents join, if any.
    static NavMeshSurface* ActiveIn(const World* world);
    bool usable() const;
    void StepCrowd();
    void DetachAgents();
    void JoinWaitingAgents();
    void Unregister();
    detail::NavRuntime* runtime() const { return runtime_.get(); }

    std::unique_ptr<detail::NavRuntime> runtime_;
    CrowdStep crowdStep_;
    World* world_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine
