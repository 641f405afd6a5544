// Small navigation scenes for the tests: boxes as triangle meshes, a world
// that is stepped headless at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/scene/world.h"

namespace engine::test {

// A box of the given size centred on the origin, every face wound so
// that it faces outward.
inline TriangleMesh BoxMesh(Vector3 size) {
    const Vector3 h = size * 0.5f;
    TriangleMesh m;
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 outward) {
        const Vector3 n = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        if (Vector3::Dot(n, outward) < 0) std::swap(b, d);
        for (uint32_t i : {a, b, c, a, c, d}) m.indices.push_back(i);
    };
    quad(2, 3, 7, 6, Vector3::up());
    quad(0, 4, 5, 1, Vector3::down());
    quad(1, 5, 7, 3, Vector3::right());
    quad(0, 2, 6, 4, Vector3::left());
    quad(4, 6, 7, 5, Vector3::forward());
    quad(0, 1, 3, 2, Vector3::back());
    return m;
}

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
