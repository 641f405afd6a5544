// Small navigation scenes for the tests: boxes as triangle meshes, a world
// that is stepped headless at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/render/geometry/primitives.h"
#include "platform/scene/world.h"

namespace engine::test {

// A box of the given size centred on the origin, faces outward: the
// model library's box, as plain triangles.
inline TriangleMesh BoxMesh(Vector3 size) { return MakeBox(size).ToTriangleMesh(); }

// A flat quad of the given width (x) and length (z), facing up.
inline TriangleMesh QuadMesh(float width, float length) {
    TriangleMesh m;
    const float x = width * 0.5f, z = length * 0.5f;
    m.vertices = {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

class NavScene : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }

    GameObject* AddSource(TriangleMesh mesh, Vector3 at, NavArea area = NavArea::Walkable,
                          Quaternion rotation = Quaternion::identity()) {
        GameObject* o = world.CreateObject("source");
        o->transform()->localPosition = at;
        o->transform()->localRotation = rotation;
        o->AddComponent<NavMeshSource>(std::move(mesh), area);
        return o;
    }
    // A floor 1 unit thick whose top is at y = 0.
    GameObject* AddFloor(float width, float length, Vector3 centre = {}) {
        return AddSource(BoxMesh({width, 1, length}), centre + Vector3{0, -0.5f, 0});
    }
    NavMeshSurface* AddSurface(NavMeshBuildSettings s = {}) {
        return world.CreateObject("surface")->AddComponent<NavMeshSurface>(s);
    }
    NavMeshAgent* AddAgent(Vector3 at, float speed = 3.5f) {
        GameObject* o = world.CreateObject("runner");
        o->transform()->localPosition = at;
        auto* a = o->AddComponent<NavMeshAgent>();
        a->speed = speed;
        return a;
    }
    void Frame() { world.Frame(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps until the condition holds or the seconds run out; the frames taken.
    template <class F>
    int FramesUntil(F done, float seconds) {
        int n = 0;
        while (!done() && n < seconds * 60) Frame(), ++n;
        return n;
    }

    World world;
};

inline float Horizontal(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

}  // namespace engine::test
