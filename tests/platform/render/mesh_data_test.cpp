#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/window.h"
#include "platform/render/coarse_mesh.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/primitives.h"

namespace engine {
namespace {

TEST(MeshData, AppendMovesTurnsScalesIntoTheSlot) {
    MeshData a = Primitives::Cube(1);
    MeshData b = Primitives::Cube(1, Color(1, 0, 0));
    size_t n = a.vertexCount();
    a.Append(b, {10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 1, 1}, 2);
    ASSERT_EQ(a.submeshes.size(), 3u);
    EXPECT_TRUE(a.submeshes[1].empty());
    EXPECT_EQ(a.submeshes[2].size(), b.submeshes[0].size());
    EXPECT_EQ(a.submeshes[2][0], n + b.submeshes[0][0]);
    // Local (1, 0, 0) scaled to (2, 0, 0), turned 90° about y to (0, 0, −2), moved.
    Vector3 p = a.positions[n + 0];
    Vector3 expected = Quaternion::Euler(0, 90, 0) * Vector3::Scale(b.positions[0], {2, 1, 1}) + Vector3(10, 0, 0);
    EXPECT_NEAR(Vector3::Distance(p, expected), 0, 1e-5f);
    EXPECT_EQ(a.colors[n], Color(1, 0, 0));
    EXPECT_EQ(a.normals.size(), a.positions.size());
}

TEST(MeshData, AppendKeepsOptionalChannelsParallel) {
    MeshData plain;  // positions only
    plain.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    plain.submeshes = {{0, 1, 2}};
    MeshData coloured = Primitives::Cube(1, Color(0, 1, 0));
    plain.Append(coloured);
    EXPECT_EQ(plain.colors.size(), plain.positions.size());
    EXPECT_EQ(plain.colors[0], Color::white());
    EXPECT_EQ(plain.normals.size(), plain.positions.size());
    // The plain triangle's normal comes from its winding: clockwise from the front (−z).
    EXPECT_NEAR(plain.normals[0].z, -1, 1e-5f);
}

TEST(MeshData, TriangleMeshTakesEverySubmeshAndDropsBrokenTriangles) {
    MeshData m = Primitives::Cube(1);
    m.submeshes.push_back({0, 1, 2, 3, 4, 999});
    TriangleMesh t = m.ToTriangleMesh();
    EXPECT_EQ(t.vertices.size(), m.positions.size());
    EXPECT_EQ(t.triangleCount(), 13u);  // twelve of the cube and one good one of the extra slot
}

// The graded water grid covers its whole rectangle exactly once (no holes,
// no overlaps: the triangles' areas add up to it), faces up with the
// engine's winding, and spends far fewer triangles than an even grid with
// its front cells.
TEST(MeshData, GradedPlaneCoversItsRectangleOnceWithFewerCellsFarOff) {
    struct Case {
        float width, length;
        int columns;
        float firstRow, growth;
    };
    for (Case c : {Case{120, 400, 24, 1.5f, 1.06f}, Case{10, 10, 4, 20, 1.5f}, Case{50, 30, 7, 0.5f, 1.0f}}) {
        MeshData m = Primitives::GradedPlane(c.width, c.length, c.columns, c.firstRow, c.growth);
        ASSERT_EQ(m.submeshes.size(), 1u);
        const auto& t = m.submeshes[0];
        ASSERT_EQ(t.size() % 3, 0u);
        double area = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vector3 a = m.positions[t[i]], b = m.positions[t[i + 1]], d = m.positions[t[i + 2]];
            // Clockwise seen from above (+y), as the even grid.
            double up = (b.z - a.z) * (d.x - a.x) - (b.x - a.x) * (d.z - a.z);
            EXPECT_GE(up, -1e-4) << "triangle " << i / 3 << " faces down";
            area += up * 0.5;
        }
        EXPECT_NEAR(area, double(c.width) * c.length, c.width * c.length * 1e-4);
        for (const Vector3& p : m.positions) {
            EXPECT_LE(std::fabs(p.x), c.width * 0.5f + 1e-4f);
            EXPECT_LE(std::fabs(p.z), c.length * 0.5f + 1e-4f);
        }
    }
    // An even grid of its front cells (1.5 units) would be 80 × 267 cells.
    MeshData graded = Primitives::GradedPlane(120, 400, 24, 1.5f, 1.06f);
    EXPECT_LT(graded.submeshes[0].size() / 3, 80u * 267u * 2u / 10u);
}

// A coarse copy keeps the shape to within a cell, its slots and, on a
// skinned mesh, each vertex on its own main bone: two balls in one place
// that follow different bones stay two balls.
TEST(MeshData, CoarseCopyKeepsShapeSlotsAndBones) {
    const float cell = 0.06f;
    MeshData ball = Primitives::Sphere(0.5f, 96);
    MeshData coarse = CoarseCopy(ball, cell);
    EXPECT_LT(TriangleCount(coarse) * 4, TriangleCount(ball));
    EXPECT_GT(TriangleCount(coarse), 50u);
    for (const Vector3& p : coarse.positions) EXPECT_NEAR(p.magnitude(), 0.5f, cell * 1.8f);
    for (const auto& s : coarse.submeshes)
        for (uint32_t i : s) ASSERT_LT(i, coarse.positions.size());

    MeshData two = ball;
    two.submeshes.push_back({});
    two.Append(Primitives::Sphere(0.5f, 96), {}, Quaternion::identity(), Vector3::one(), 1);
    const size_t half = ball.positions.size();
    for (size_t i = 0; i < two.positions.size(); ++i) {
        uint8_t bone = i < half ? 3 : 7;
        two.boneIndices.push_back({bone, 0, 0, 0});
        two.boneWeights.push_back({0.9f, 0.1f, 0, 0});
    }
    MeshData rigged = CoarseCopy(two, cell);
    ASSERT_EQ(rigged.submeshes.size(), 2u);
    ASSERT_EQ(rigged.boneIndices.size(), rigged.positions.size());
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_GT(rigged.submeshes[slot].size(), 150u);
        for (uint32_t i : rigged.submeshes[slot]) EXPECT_EQ(rigged.boneIndices[i][0], slot == 0 ? 3 : 7);
    }
}

// Both sides of a thin two-sided sheet fall in the same cells. Each side
// must keep its own normal in the copy: merged, they cancel and the sheet
// draws black once it is far enough away to use the copy.
TEST(MeshData, CoarseCopyKeepsTheTwoSidesOfAThinSheetApart) {
    for (float cell : {0.04f, 0.09f}) {
        SCOPED_TRACE(cell);
        MeshData sheet = DoubleSided(Primitives::Plane(1, 1, 24), 0.008f);
        MeshData coarse = CoarseCopy(sheet, cell);
        ASSERT_EQ(coarse.normals.size(), coarse.positions.size());
        for (const Vector3& n : coarse.normals) ASSERT_NEAR(n.magnitude(), 1, 1e-4f);
        int up = 0, down = 0;
        for (const auto& s : coarse.submeshes)
            for (size_t t = 0; t + 2 < s.size(); t += 3) {
                Vector3 a = coarse.positions[s[t]], b = coarse.positions[s[t + 1]], c = coarse.positions[s[t + 2]];
                Vector3 face = Vector3::Cross(b - a, c - a);
                for (int k = 0; k < 3; ++k) EXPECT_GT(Vector3::Dot(face, coarse.normals[s[t + k]]), 0);
                (face.y > 0 ? up : down)++;
            }
        EXPECT_GT(up, 20);
        EXPECT_EQ(up, down);
    }
}

TEST(MeshData, SkeletonFindsBonesByName) {
    SkeletonData s;
    s.bones.resize(3);
    s.bones[0].name = "Hips";
    s.bones[1].name = "Spine";
    s.bones[1].parent = 0;
    s.bones[2].name = "Head";
    s.bones[2].parent = 1;
    EXPECT_EQ(s.Find("Head"), 2);
    EXPECT_EQ(s.Find("Tail"), -1);
}

TEST(WindowSize, ParsesWidthByHeightAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {{"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"540", false, 0, 0},
                          {"x960", false, 0, 0},       {"540x", false, 0, 0},           {"-5x960", false, 0, 0},
                          {"10x10", false, 0, 0},      {"540x960x2", false, 0, 0},      {"99999x960", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

}  // namespace
}  // namespace engine
