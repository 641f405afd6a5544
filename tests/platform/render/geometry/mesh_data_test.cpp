/*
 * Checks what Append does to positions, normals, colours, skin data and slots when one mesh is
 * joined to another, how ToTriangleMesh flattens the slots, and how bones are found by name. Most
 * tests start from the one-triangle mesh built below, small enough to work out by hand, and
 * compare single vertices. Those that append generated or incomplete meshes also lean on the
 * shared checks for winding, closedness and array sizes.
 */
#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

#include "mesh_checks.h"
#include "platform/render/geometry/primitives.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The corners run clockwise seen from −z, and the cross product of the edges is (0, 0, −1),
// matching the stored normals. The winding checks depend on that agreement.
MeshData Triangle(Color c) {
    MeshData m;
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m.colors = {c, c, c};
    m.submeshes = {{0, 1, 2}};
    return m;
}

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MeshData, ToTriangleMeshJoinsEverySlot) {
    MeshData m = Triangle(Color::white());
    m.Append(Triangle(Color::white()), {5, 0, 0}, Quaternion::identity(), Vector3::one(), 2);
    TriangleMesh t = m.ToTriangleMesh();
    EXPECT_EQ(t.vertices.size(), 6u);
    ASSERT_EQ(t.triangleCount(), 2u);
    // The second triangle's 0, 1, 2 are shifted by the three vertices already there. Slot 1,
    // skipped by appending into slot 2, adds nothing to the flat list.
    EXPECT_EQ(t.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(t.vertices[3].x, 5);
}

TEST(MeshData, AppendMovesTurnsAndScalesIntoItsSlot) {
    MeshData m = Triangle(Color::white());
    MeshData other = Triangle(Color(1, 0, 0));
    m.Append(other, {0, 0, 10}, Quaternion::Euler(0, 90, 0), {2, 2, 2}, 1);

    ASSERT_EQ(m.submeshes.size(), 2u);
    EXPECT_EQ(m.submeshes[0], (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(m.submeshes[1], (std::vector<uint32_t>{3, 4, 5}));
    // (1, 0, 0) scaled by 2 and turned a quarter about y lands at (0, 0, −2).
    ExpectNear(m.positions[5], {0, 0, 8});
    // Vertex 4 starts at (0, 1, 0), on the turning axis, so only the scale and the move show: (0,
    // 2, 0), then (0, 2, 10).
    ExpectNear(m.positions[4], {0, 2, 10});
    // A normal is turned but neither moved nor lengthened, so (0, 0, −1) becomes (−1, 0, 0)
    // despite the scale of 2.
    ExpectNear(m.normals[3], {-1, 0, 0});
    EXPECT_EQ(m.colors[3], Color(1, 0, 0));
    EXPECT_TRUE(WindingFollowsNormals(m));
}

TEST(MeshData, AppendStretchKeepsNormalsPerpendicular) {
    MeshData m;
    // Under an uneven scale normals must be divided by it, not multiplied. The sphere point (0.71,
    // 0.71, 0) moves to (2.12, 0.71, 0), where the surface normal runs along (0.24, 0.71, 0).
    m.Append(MakeSphere(1, 12, 8), Vector3::zero(), Quaternion::identity(), {3, 1, 1});
    ASSERT_TRUE(WellFormed(m));
    // On an ellipsoid x²/9 + y² + z² = 1 the normal is along (x/9, y, z).
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vector3 p = m.positions[i];
        Vector3 expected = Vector3{p.x / 9, p.y, p.z}.normalized();
        EXPECT_GT(Vector3::Dot(expected, m.normals[i]), 0.999f) << i;
    }
}

TEST(MeshData, MirroredAppendStaysOutward) {
    MeshData m;
    // A mirror on one axis reverses the winding, so Append has to turn the index order back. The
    // winding check is the one that notices: a mesh with every triangle flipped would still count
    // as closed.
    m.Append(MakeRoundedBox({1, 1, 1}, 0.2f, 2), {3, 0, 0}, Quaternion::identity(), {-1, 1, 1});
    EXPECT_TRUE(WindingFollowsNormals(m));
    EXPECT_TRUE(ClosedAndConsistent(m));
}

TEST(MeshData, AppendFillsAttributesOneSideLacks) {
    MeshData bare;
    bare.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    bare.submeshes = {{0, 1, 2}};
    MeshData skinned = Triangle(Color(0, 1, 0));
    skinned.boneIndices = {{3, 0, 0, 0}, {3, 0, 0, 0}, {3, 0, 0, 0}};
    skinned.boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};

    bare.Append(skinned);
    ASSERT_EQ(bare.vertexCount(), 6u);
    ASSERT_EQ(bare.normals.size(), 6u);
    ASSERT_EQ(bare.colors.size(), 6u);
    ASSERT_EQ(bare.boneWeights.size(), 6u);
    EXPECT_EQ(bare.colors[0], Color::white());
    EXPECT_EQ(bare.colors[5], Color(0, 1, 0));
    EXPECT_EQ(bare.boneIndices[4][0], 3);
    // The bare triangle got normals from its own winding.
    ExpectNear(bare.normals[0], {0, 0, -1});
    // Index 3 is in use, so at least four bones are needed. The check also requires the bare
    // triangle's filled-in weights to sum to 1, so zeros would not do.
    EXPECT_TRUE(WellFormed(bare, 4));
}

TEST(SkeletonData, FindsBonesByName) {
    SkeletonData s;
    // The number after the name is the parent's index, with −1 for a root. Find returns a position
    // in this list, matches case exactly and gives −1 when nothing fits.
    s.bones = {{"Hips", -1, {}, {}}, {"Spine", 0, {}, {}}};
    EXPECT_EQ(s.Find("Spine"), 1);
    EXPECT_EQ(s.Find("Hips"), 0);
    EXPECT_EQ(s.Find("spine"), -1);
}

}  // namespace
