/*
 * Casts rays through small scenes and checks what they hit. The world is never stepped, so a query
 * must find colliders as soon as they are placed. One RaycastHit is reused within a test, so its
 * fields are read only after a cast that succeeded.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/mesh_collider.h"

using namespace engine;
using namespace testing_physics;

namespace {

TEST(Raycast, HitsTheFloorWithinRangeAndMissesBeyond) {
    PhysicsFixture f;
    GameObject* floor = f.Floor();
    RaycastHit hit;
    // The floor's top is at height 0, so a ray from height 5 travels 5: a range of 10 reaches it,
    // 4.9 does not.
    ASSERT_TRUE(Physics::Raycast({1, 5, 2}, Vector3::down(), hit, 10));
    EXPECT_NEAR(hit.point.x, 1, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject(), floor);
    EXPECT_FALSE(Physics::Raycast({1, 5, 2}, Vector3::down(), hit, 4.9f));
    EXPECT_FALSE(Physics::Raycast({1, 5, 2}, Vector3::up(), hit, 100));
    // A long direction vector is only a direction.
    EXPECT_TRUE(Physics::Raycast({1, 5, 2}, {0, -20, 0}, 5.1f));
}

TEST(Raycast, HonoursTheLayerMaskAndSkipsTriggersUnlessAsked) {
    PhysicsFixture f;
    GameObject* floor = f.Floor();
    floor->layer = 4;
    GameObject* zone = f.Box("zone", {0, 2, 0}, {4, 1, 4}, "Zone", true);
    RaycastHit hit;
    // The zone is a trigger, so with the floor's layer masked out nothing is left to hit.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10, ~(1 << 4)));
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10, 1 << 4));
    EXPECT_EQ(hit.collider->gameObject(), floor);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10, Physics::AllLayers, true));
    EXPECT_EQ(hit.collider->gameObject(), zone);
    // The zone's top is at 2 + 0.5, nearer to the ray's start than the floor.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST(Raycast, IgnoresTheColliderItStartsInside) {
    PhysicsFixture f;
    f.Floor();
    f.Box("crate", {0, 1, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::down(), hit, 5));
    EXPECT_EQ(hit.collider->gameObject()->name, "floor");
}

TEST(Raycast, HitsATriangleMeshTrackPiece) {
    PhysicsFixture f;
    TriangleMesh mesh;
    mesh.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // This winding makes both triangles face up, as the normal check needs.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    GameObject* track = f.world.CreateObject("track");
    track->transform()->localPosition = {0, 1, 0};
    track->transform()->localScale = {2, 1, 2};
    track->AddComponent<MeshCollider>(mesh);
    RaycastHit hit;
    // The scale stretches the half width from 5 to 10, so x 8 hits and x 12 misses.
    ASSERT_TRUE(Physics::Raycast({8, 4, 0}, Vector3::down(), hit, 10));
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({12, 4, 0}, Vector3::down(), hit, 10));
}

}  // namespace
