// One physics step of a level: a 300-unit track, 300 pickup and waypoint
// triggers, 30 simulated bodies and 4 runners moved by their movers.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// Fills a level with a triangle strip, triggers, falling parts and runners, then times the
// runners' moves and the physics step together, each of them alone, and a single downward ray.
// Each benchmark builds its own level outside the timed loop, and the constructor runs one world
// frame so the scene has been through a frame before timing starts. The loops then call the movers
// and the physics directly, leaving the rest of the world's frame out of the figures. This class
// gives every pickup a receiver for trigger events.
class Counter : public Behaviour {
public:
    int enters = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
};

struct Level {
    // Declared before the world, which holds a pointer to it as a module: members are destroyed in
    // reverse order, so the world goes first.
    PhysicsWorld physics;
    World world;
    CharacterController* runners[4];

    Level() {
        Time::Reset();
        Physics::ResetSettings();
        world.AddModule(&physics);
        // The track: a 12 x 300 strip of triangles, 1 unit long each.
        TriangleMesh track;
        // The bound is inclusive because 300 quads need 301 rows of two vertices; the last quad
        // uses vertices 598 to 601.
        for (int i = 0; i <= 300; ++i) {
            track.vertices.push_back({-6, 0, float(i)});
            track.vertices.push_back({6, 0, float(i)});
        }
        for (uint32_t i = 0; i < 300; ++i) {
            // a and b are the near left and right corners, c and d the far ones. Both triangles
            // are wound alike, with their edge cross products pointing up.
            uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            track.indices.insert(track.indices.end(), {a, c, d, a, d, b});
        }
        GameObject* floor = world.CreateObject("track");
        floor->tag = "Floor";
        floor->AddComponent<MeshCollider>(track);
        for (int i = 0; i < 300; ++i) {
            GameObject* t = world.CreateObject("pickup");
            // Five lanes from x = -4 to 4, one pickup per unit of length: number 7 stands at x =
            // 0, z = 7.
            t->transform()->localPosition = {float(i % 5) * 2 - 4, 0.5f, float(i)};
            t->AddComponent<BoxCollider>(Vector3(0.6f, 0.6f, 0.6f))->isTrigger = true;
            t->AddComponent<Counter>();
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* b = world.CreateObject("part");
            b->transform()->localPosition = {float(i % 6) * 2 - 5, 3.0f + float(i % 3), 20.0f + float(i)};
            b->AddComponent<Rigidbody>();
            b->AddComponent<SphereCollider>(0.3f);
            b->layer = 13;
        }
        for (int i = 0; i < 4; ++i) {
            GameObject* r = world.CreateObject("runner");
            r->tag = "Bridge";
            r->transform()->localPosition = {float(i) * 3 - 4.5f, 0.1f, 0};
            runners[i] = r->AddComponent<CharacterController>();
            runners[i]->center = {0, 1, 0};
            GameObject* body = world.CreateObject("body", r->transform());
            // As a child of the runner, the box travels with it. Reaching 0.3 to each side, the
            // one at x = 1.5 extends to 1.8 and clips pickups at x = 2, whose near side is at 1.7.
            body->AddComponent<BoxCollider>(Vector3(0.6f, 1.8f, 0.6f), Vector3(0, 0.9f, 0))->isTrigger = true;
        }
        world.Frame(Time::kPhysicsStep);
    }

    void MoveRunners() {
        for (CharacterController* cc : runners) {
            cc->Move({0, -0.2f, 0.16f});
            // Runners return to the start before the strip ends at 300, keeping their lane. At
            // 0.16 a move, an unhindered lap takes about 1813 calls.
            if (cc->transform()->position().z > 290)
                cc->transform()->SetPosition({cc->transform()->position().x, 0.1f, 0});
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    auto level = std::make_unique<Level>();
    for (auto _ : state) {
        // Moving first lets the step work on the runners' new positions.
        level->MoveRunners();
        level->physics.PhysicsStep();
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepWithoutMoves(benchmark::State& state) {
    auto level = std::make_unique<Level>();
    for (auto _ : state) level->physics.PhysicsStep();
}
BENCHMARK(BM_PhysicsStepWithoutMoves)->Unit(benchmark::kMicrosecond);

void BM_FourMoves(benchmark::State& state) {
    auto level = std::make_unique<Level>();
    for (auto _ : state) level->MoveRunners();
}
BENCHMARK(BM_FourMoves)->Unit(benchmark::kMicrosecond);

void BM_GroundRay(benchmark::State& state) {
    auto level = std::make_unique<Level>();
    RaycastHit hit;
    // The ray starts 1 unit above the strip, well within its reach of 5. Raycast takes no world
    // argument, yet the level must stay alive to provide the track it hits.
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast({0, 1, 150}, Vector3::down(), hit, 5));
}
BENCHMARK(BM_GroundRay)->Unit(benchmark::kMicrosecond);

}  // namespace
