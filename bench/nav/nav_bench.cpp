// Navigation cost of a level: building the mesh for a 300-unit track when
// the level starts, and one frame of a crowd of three racing agents.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>

#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/render/geometry/primitives.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// Lays a track of box and ramp sources in a world and times two things on it: baking the
// navigation mesh, and a whole world frame with three agents walking. Both benchmarks reset the
// clock before creating the world and use the same track, so their figures describe the same
// level. The first calls the bake directly; the second adds a surface and lets world frames drive
// everything, turning the agents round near each end so that they keep walking.
TriangleMesh Box(Vector3 size) { return MakeBox(size).ToTriangleMesh(); }

void AddSource(World& world, TriangleMesh mesh, Vector3 at, NavArea area = NavArea::Walkable) {
    GameObject* o = world.CreateObject("piece");
    o->transform()->localPosition = at;
    o->AddComponent<NavMeshSource>(std::move(mesh), area);
}

// A track 12 wide and 300 long in pieces of 20: every third piece climbs a
// ramp 2 units onto a platform and goes down another, and every piece has
// an obstacle standing on it.
TriangleMesh Ramp(float z0, float y0, float z1, float y1) {
    TriangleMesh m;
    // The corners are ordered so that the cross product of each triangle's first two edges points
    // up while z1 > z0; swapping the ends would turn the face over.
    m.vertices = {{-6, y0, z0}, {-6, y1, z1}, {6, y1, z1}, {6, y0, z0}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

void BuildTrack(World& world) {
    float z = 0;
    for (int piece = 0; piece < 15; ++piece, z += 20) {
        if (piece % 3 == 2) {
            // For piece 2, z is 40: flat ground runs from 40 to 48, the ramp rises to 52, the
            // platform lies level at height 2 until 56, and the second ramp is back at 0 by 60,
            // where the next piece begins.
            AddSource(world, Box({12, 1, 8}), {0, -0.5f, z + 4});
            // The ramp's vertices already hold track coordinates, so its object stays at the
            // origin.
            AddSource(world, Ramp(z + 8, 0, z + 12, 2), {});
            AddSource(world, Box({12, 3, 4}), {0, 0.5f, z + 14});
            AddSource(world, Ramp(z + 16, 2, z + 20, 0), {});
        } else {
            AddSource(world, Box({12, 1, 20}), {0, -0.5f, z + 10});
        }
        // Obstacles alternate between x = -3 and x = 3, the outer agents' starting lanes. At z + 5
        // they stand on flat ground even in a climbing piece, whose ramp starts at z + 8.
        AddSource(world, Box({2, 1.5f, 1}), {piece % 2 ? 3.0f : -3.0f, 0.75f, z + 5}, NavArea::NotWalkable);
    }
}

void NavMeshBuildTrack300(benchmark::State& state) {
    Time::Reset();
    World world;
    BuildTrack(world);
    auto* surface = world.CreateObject("surface")->AddComponent<NavMeshSurface>();
    for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
    state.counters["polygons"] = surface->polygonCount();
}
BENCHMARK(NavMeshBuildTrack300)->Unit(benchmark::kMillisecond);

void CrowdFrameThreeAgents(benchmark::State& state) {
    Time::Reset();
    World world;
    BuildTrack(world);
    world.CreateObject("surface")->AddComponent<NavMeshSurface>();
    std::vector<NavMeshAgent*> agents;
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        GameObject* o = world.CreateObject("runner");
        o->transform()->localPosition = {x, 0, 2};
        auto* a = o->AddComponent<NavMeshAgent>();
        a->speed = 7;
        agents.push_back(a);
    }
    // One frame runs before destinations are set, which also keeps first-frame work out of the
    // timing.
    world.Frame(1.0 / 60.0);
    auto sendOff = [&](NavMeshAgent* a) { a->SetDestination({a->transform()->position().x, 0, 295}); };
    auto sendBack = [&](NavMeshAgent* a) { a->SetDestination({a->transform()->position().x, 0, 2}); };
    for (NavMeshAgent* a : agents) sendOff(a);
    double walked = 0;
    int onMesh = 0;
    for (auto _ : state) {
        const Vector3 before = agents[0]->transform()->position();
        world.Frame(1.0 / 60.0);
        walked += Vector3::Distance(before, agents[0]->transform()->position());
        for (NavMeshAgent* a : agents) {
            const float z = a->transform()->position().z;
            // The target is z = 295 but agents turn at 290, so they head back before arriving and
            // stopping.
            if (z > 290) sendBack(a);
            // The destination test picks out agents coming home. Without it, one just setting out
            // from z = 2 would be given its path again each frame until it passed 4.
            if (z < 4 && a->destination().z < 10) sendOff(a);
        }
    }
    for (NavMeshAgent* a : agents) onMesh += a->isOnNavMesh();
    state.counters["agents_on_mesh"] = onMesh;
    // Each iteration is 1/60 s of simulated time, so mean distance per frame times 60 gives units
    // per second: 0.1 a frame reads as 6, to compare with the agents' speed of 7. Only the first
    // agent is measured.
    state.counters["speed"] = walked * 60.0 / static_cast<double>(state.iterations());
    state.SetLabel("whole headless frame: 3 agents, 300-unit track");
}
BENCHMARK(CrowdFrameThreeAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
