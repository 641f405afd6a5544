/*
 * Builds meshes from the primitive generators and checks their geometry rather than exact vertex
 * lists. A table of named builders runs through the shared checks, with flags for which shapes
 * must also be closed or convex. Separate tests then pin down what those checks leave open: the
 * absolute front-face direction, the sizes, the rounding of box edges, the gem's flat facets and
 * the splitting of triangles into slots.
 */
#include "platform/render/geometry/primitives.h"

#include <gtest/gtest.h>

#include <functional>

#include "mesh_checks.h"
#include "platform/render/geometry/mesh_ops.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct Case {
    const char* name;
    // Held as a function so the mesh is built inside the loop, after the trace with the case's
    // name is set.
    std::function<MeshData()> build;
    // When false the edge check is skipped, as for sheets and part turns, whose borders have no
    // neighbouring triangle.
    bool closed;
    bool convex;  // every face looks away from the bounds' centre
};

// A new shape needs only an entry here. Mark it convex only if every face looks away from the
// centre of its bounds; the torus does not qualify, since the faces round its hole look inward.
std::vector<Case> Cases() {
    return {
        {"box",
         [] {
             return MakeBox({1, 2, 3});
         },
         true, true},
        {"rounded box",
         [] {
             return MakeRoundedBox({2, 1, 1.5f}, 0.2f, 2);
         },
         true, true},
        {"rounded box, one bevel step",
         [] {
             return MakeRoundedBox({4, 0.5f, 4}, 0.15f, 1);
         },
         true, true},
        {"sphere", [] { return MakeSphere(0.5f, 12, 8); }, true, true},
        {"ellipsoid",
         [] {
             return MakeEllipsoid({1, 0.3f, 0.5f}, 12, 8);
         },
         true, true},
        {"capsule", [] { return MakeCapsule(0.3f, 1.5f); }, true, true},
        {"limb",
         [] {
             return MakeLimb({0, 0, 0}, {0.3f, -0.5f, 0.2f}, 0.1f, 0.05f);
         },
         true, true},
        {"cylinder", [] { return MakeCylinder(0.5f, 2); }, true, true},
        {"cone", [] { return MakeCone(0.5f, 1); }, true, true},
        {"frustum", [] { return MakeFrustum(0.6f, 0.3f, 1); }, true, true},
        {"torus", [] { return MakeTorus(1, 0.25f); }, true, false},
        {"lathe vase with caps",
         [] {
             return MakeLathe({{0.2f, 0}, {0.4f, 0.3f}, {0.25f, 0.8f}, {0.3f, 1}}, 12, Color::white(), {true, true});
         },
         true, false},
        {"lathe with crease",
         [] {
             return MakeLathe({{0, 0}, {1, 0}, {1, 0}, {1, 0.5f}, {1, 0.5f}, {0, 0.5f}});
         },
         true, true},
        {"extruded rounded rectangle",
         [] {
             return MakeExtrusion(RoundedRectOutline({4, 0.5f}, 0.14f, 3), 4);
         },
         true, true},
        {"extruded wedge, clockwise outline",
         [] {
             return MakeExtrusion({{0, 0}, {0, 1}, {2, 0}}, 1);
         },
         true, true},
        {"gem", [] { return MakeGem(0.3f, 0.17f, 0.12f, 0.3f); }, true, true},
        {"plane grid",
         [] {
             return MakePlaneGrid({2, 3}, 4, 6);
         },
         false, false},
        {"part-turn lathe",
         [] {
             LatheOptions o;
             o.startDegrees = 180;
             o.endDegrees = 360;
             return MakeLathe({{1, -1}, {0.8f, 0}, {0.3f, 0.8f}}, 12, Color::white(), o);
         },
         false, false},
        {"double-sided sheet",
         [] {
             return DoubleSided(MakePlaneGrid({1, 1}, 3, 3), 0.01f);
         },
         false, false},
    };
}

TEST(Primitives, AreWellFormedAndFaceOutward) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        MeshData m = c.build();
        // Must come first and must stop the test: the checks after it index positions and normals
        // without looking at the range, and the convex loop steps by three without a guard.
        ASSERT_TRUE(WellFormed(m));
        EXPECT_TRUE(WindingFollowsNormals(m));
        if (c.closed) {
            EXPECT_TRUE(ClosedAndConsistent(m));
        }
        if (c.convex) {
            // Stored normals play no part here, so this catches a mesh whose winding and normals
            // agree but both point inward, which WindingFollowsNormals would accept.
            Vector3 centre = BoundsOf(m).centre();
            for (const auto& sub : m.submeshes) {
                for (size_t t = 0; t < sub.size(); t += 3) {
                    Vector3 f = FaceNormal(m, sub[t], sub[t + 1], sub[t + 2]);
                    Vector3 mid = (m.positions[sub[t]] + m.positions[sub[t + 1]] + m.positions[sub[t + 2]]) / 3.0f;
                    // Stricter than the winding check about slivers: a triangle without area gives
                    // 0 and fails, so convex shapes may not contain any.
                    ASSERT_GT(Vector3::Dot(f, mid - centre), 0) << "triangle " << t / 3;
                }
            }
        }
    }
}

TEST(Primitives, FrontFaceIsClockwiseSeenFromOutside) {
    // Looking at the box's −z face from in front of it (from z = −5 toward
    // +z, x to the right, y up), its corners must turn clockwise.
    MeshData box = MakeBox({2, 2, 2});
    int checked = 0;
    for (size_t t = 0; t < box.submeshes[0].size(); t += 3) {
        uint32_t a = box.submeshes[0][t], b = box.submeshes[0][t + 1], c = box.submeshes[0][t + 2];
        // Keeps only the −z face, whose normals have z = −1; on the other five faces z is 0 or 1.
        if (box.normals[a].z > -0.5f) continue;
        Vector2 pa{box.positions[a].x, box.positions[a].y}, pb{box.positions[b].x, box.positions[b].y},
            pc{box.positions[c].x, box.positions[c].y};
        // Twice the triangle's signed area in the xy plane. Corners (−1, −1), (−1, 1), (1, 1) give
        // 0 · 2 − 2 · 2 = −4, which is clockwise.
        float signedArea = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
        EXPECT_LT(signedArea, 0);  // negative: clockwise with y up
        ++checked;
    }
    // One face is two triangles. Without this count the test would pass even if the filter above
    // let nothing through.
    EXPECT_EQ(checked, 2);
}

// Pins the origin as well as the size: the cylinder stands on y = 0, while the box and capsule are
// centred. Round shapes reach their full radius on both axes only if vertices fall there; a
// six-sided ring of radius 0.5 would reach just 0.43 on one of them, far outside the tolerance.
TEST(Primitives, SizesMatchWhatWasAskedFor) {
    struct SizeCase {
        const char* name;
        MeshData mesh;
        Vector3 min, max;
    } cases[] = {
        {"box", MakeBox({1, 2, 3}), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
        {"rounded box", MakeRoundedBox({1, 2, 3}, 0.3f, 2), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
        {"cylinder on the ground", MakeCylinder(0.5f, 2, 16), {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}},
        {"capsule tip to tip", MakeCapsule(0.25f, 2), {-0.25f, -1, -0.25f}, {0.25f, 1, 0.25f}},
        {"gem", MakeGem(0.3f, 0.17f, 0.12f, 0.3f, 8), {-0.3f, -0.3f, -0.3f}, {0.3f, 0.12f, 0.3f}},
        {"grid", MakePlaneGrid({2, 4}, 2, 2), {-1, 0, -2}, {1, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bounds b = BoundsOf(c.mesh);
        EXPECT_NEAR(b.min.x, c.min.x, 0.01f);
        EXPECT_NEAR(b.min.y, c.min.y, 0.01f);
        EXPECT_NEAR(b.min.z, c.min.z, 0.01f);
        EXPECT_NEAR(b.max.x, c.max.x, 0.01f);
        EXPECT_NEAR(b.max.y, c.max.y, 0.01f);
        EXPECT_NEAR(b.max.z, c.max.z, 0.01f);
    }
}

TEST(Primitives, RoundedBoxEdgesAreRound) {
    // Every vertex lies on the box shrunk by the radius, pushed out by it.
    const Vector3 half{1, 0.5f, 0.75f};
    const float r = 0.2f;
    MeshData m = MakeRoundedBox(half * 2, r, 3);
    for (Vector3 p : m.positions) {
        // Clamping finds the nearest point of the inner box, here with half sizes 0.8, 0.3 and
        // 0.55. A face vertex such as (1, 0, 0) clamps to (0.8, 0, 0), at distance 0.2. A sharp
        // corner at (1, 0.5, 0.75) would be 0.35 away and fail.
        Vector3 inner{std::clamp(p.x, -(half.x - r), half.x - r), std::clamp(p.y, -(half.y - r), half.y - r),
                      std::clamp(p.z, -(half.z - r), half.z - r)};
        EXPECT_NEAR(Vector3::Distance(p, inner), r, 1e-4f);
    }
}

TEST(Primitives, GemIsFacetedAndSmall) {
    MeshData gem = MakeGem(0.3f, 0.17f, 0.12f, 0.3f, 8);
    EXPECT_LT(TriangleCount(gem), 100u);
    // Flat facets: the three corners of each triangle share its face normal.
    for (size_t t = 0; t < gem.submeshes[0].size(); t += 3) {
        Vector3 f = FaceNormal(gem, gem.submeshes[0][t], gem.submeshes[0][t + 1], gem.submeshes[0][t + 2]).normalized();
        // A cosine of 0.9999 allows less than one degree, so neighbouring facets cannot share
        // vertices with blended normals.
        for (int k = 0; k < 3; ++k) EXPECT_GT(Vector3::Dot(f, gem.normals[gem.submeshes[0][t + k]]), 0.9999f);
    }
}

TEST(MeshOps, AssignSlotsSplitsByPlace) {
    MeshData m = MakeBox({2, 2, 2});
    // The limit of 0.5 separates triangles by their centres. The top face's lie at y = 1, while a
    // side triangle has corners at both 1 and −1, so its centre is no higher than 1/3.
    AssignSlots(m, 2, [](Vector3 c) { return c.y > 0.5f ? 1 : 0; });
    ASSERT_EQ(m.submeshes.size(), 2u);
    EXPECT_EQ(m.submeshes[1].size(), 6u);  // the two triangles of the top face
    // The box has 12 triangles, or 36 indices; taking away the 6 of the top leaves 30.
    EXPECT_EQ(m.submeshes[0].size(), 30u);
}

}  // namespace
