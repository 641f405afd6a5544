#include "platform/render/spawn_model.h"

#include <gtest/gtest.h>

#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

ModelData SmallRig() {
    ModelData m;
    m.name = "Bride";
    m.skeleton.bones = {{"Hips", -1, {0, 1, 0}}, {"Spine", 0, {0, 0.2f, 0}}, {"Head", 1, {0, 0.5f, 0}}};
    ModelPart body;
    body.name = "Body";
    body.mesh = Primitives::Cube(0.4f);
    body.mesh.submeshes.push_back({});  // a second, empty slot
    body.mesh.boneIndices.assign(body.mesh.positions.size(), {1, 2, 0, 0});
    body.mesh.boneWeights.assign(body.mesh.positions.size(), {0.5f, 0.5f, 0, 0});
    body.slotColors = {Color::white(), Color::Bytes(255, 200, 200)};
    ModelPart veil;
    veil.name = "Veil";
    veil.mesh = Primitives::Cube(0.2f);
    veil.bone = 2;
    veil.localPosition = {0, 0.1f, 0};
    veil.visible = false;
    m.parts = {body, veil};
    return m;
}

TEST(SpawnModel, BuildsBonesAndPartsAsTheModelSays) {
    World world;
    ModelData rig = SmallRig();
    GameObject* parent = world.CreateObject("Lane");
    GameObject* root = SpawnModel(rig, parent->transform());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Bride");
    EXPECT_EQ(root->transform()->parent(), parent->transform());
    Transform* head = root->transform()->Find("Hips/Spine/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->position().y, 1.7f, 1e-5f);

    // The rigid veil hangs from the head, hidden until worn.
    Transform* veil = head->Find("Veil");
    ASSERT_NE(veil, nullptr);
    EXPECT_FALSE(veil->gameObject()->activeSelf());
    EXPECT_NE(veil->gameObject()->GetComponent<MeshRenderer>(), nullptr);

    auto* body = root->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->bones.size(), 3u);
    EXPECT_EQ(body->bones[2], head);
    EXPECT_EQ(body->rootBone->gameObject()->name, "Hips");
    EXPECT_EQ(body->sharedMaterials().size(), 2u);
    EXPECT_EQ(body->sharedMaterials()[1]->color, Color::Bytes(255, 200, 200));

    // At rest the skinning leaves the mesh where it was made.
    std::vector<Matrix4> m;
    body->BoneMatrices(m);
    ASSERT_EQ(m.size(), 3u);
    Vector3 p = m[2].MultiplyPoint3x4({0.1f, 0.2f, 0.3f});
    EXPECT_NEAR(p.x, 0.1f, 1e-5f);
    EXPECT_NEAR(p.y, 0.2f, 1e-5f);
    // Turning the head carries its vertices with it.
    head->localRotation = Quaternion::Euler(0, 90, 0);
    body->BoneMatrices(m);
    Vector3 turned = m[2].MultiplyPoint3x4({0.5f, 1.7f, 0});
    EXPECT_NEAR(turned.x, 0, 1e-4f);
    EXPECT_NEAR(turned.z, -0.5f, 1e-4f);
}

TEST(SpawnModel, CopiesOfOneModelShareTheirMeshes) {
    World world;
    ModelData rig = SmallRig();
    GameObject* a = SpawnModel(rig);
    GameObject* b = SpawnModel(rig);
    auto* ra = a->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    auto* rb = b->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(ra->mesh, rb->mesh);
    EXPECT_NE(ra->sharedMaterial(), rb->sharedMaterial());
}

// Detailed parts cast their shadow from a coarse copy (the same slots, made
// once for every copy of the model) and draw from coarse copies when small on
// screen; simple parts cast and draw from themselves.
TEST(SpawnModel, DetailedPartsCastAndDrawFarFromSharedCoarseCopies) {
    World world;
    ModelData rig = SmallRig();
    rig.parts[0].mesh = Primitives::Sphere(0.3f, 48);
    rig.parts[0].mesh.submeshes.push_back({});
    rig.parts[0].mesh.boneIndices.assign(rig.parts[0].mesh.positions.size(), {1, 2, 0, 0});
    rig.parts[0].mesh.boneWeights.assign(rig.parts[0].mesh.positions.size(), {0.5f, 0.5f, 0, 0});
    GameObject* a = SpawnModel(rig);
    GameObject* b = SpawnModel(rig);
    auto* body = a->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(body->shadowMesh, nullptr);
    EXPECT_EQ(body->shadowMesh->submeshCount(), body->mesh->submeshCount());
    EXPECT_LT(TriangleCount(body->shadowMesh->data()) * 2, TriangleCount(body->mesh->data()));
    EXPECT_EQ(b->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>()->shadowMesh,
              body->shadowMesh);
    auto* veil = a->transform()->Find("Hips/Spine/Head/Veil")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(veil->shadowMesh, nullptr);
    // A part that casts nothing (the water, the lowest surface) has no shadow copy.
    ModelData waterModel;
    waterModel.name = "Water";
    waterModel.parts.resize(1);
    waterModel.parts[0].name = "Water";
    waterModel.parts[0].mesh = Primitives::Plane(50, 50, 20);
    waterModel.parts[0].castShadows = false;
    GameObject* water = SpawnModel(waterModel);
    auto* sea = water->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(sea, nullptr);
    EXPECT_FALSE(sea->castShadows);
    EXPECT_EQ(sea->shadowMesh, nullptr);
    EXPECT_TRUE(body->castShadows);

    // Far from the camera the same part draws coarser: the full mesh while it
    // is a good part of the screen, a finer copy at a middle distance, the
    // shadow's copy when it is small; a simple part always draws itself.
    Mesh* full = body->MeshForScreenHeight(0.5f);
    Mesh* middle = body->MeshForScreenHeight(0.1f);
    Mesh* small = body->MeshForScreenHeight(0.02f);
    EXPECT_EQ(full, body->mesh.get());
    EXPECT_EQ(small, body->shadowMesh.get());
    ASSERT_NE(middle, nullptr);
    EXPECT_LT(TriangleCount(middle->data()), TriangleCount(full->data()));
    EXPECT_GT(TriangleCount(middle->data()), TriangleCount(small->data()));
    EXPECT_EQ(middle->submeshCount(), full->submeshCount());
    EXPECT_EQ(veil->MeshForScreenHeight(0.02f), veil->mesh.get());
}

}  // namespace
}  // namespace engine
