// Levels of detail, coarse shadow casters, culling past the fog and static
// batching: each must save work without changing what is seen.
#include <algorithm>
#include <cstdlib>

#include "platform/render/static_batch.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

class DetailScene : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        AddSun({90, 0, 0});  // straight down: a shadow lies right under its caster
        camera = AddCamera({0, 2, -8}, {0, 1, 0});
        ground = AddMesh("Ground", Mesh::Create(Primitives::Plane(400, 400)),
                         Material::Create(Color::Bytes(60, 200, 70)), {0, 0, 0});
    }
    std::array<uint8_t, 4> PixelAt(const PixelImage& img, Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return img.At(int(s.x), int(s.y));
    }
    Camera* camera = nullptr;
    MeshRenderer* ground = nullptr;
};

TEST(MeshLodChoice, TheSmallestThresholdTheObjectIsUnderWins) {
    MeshRenderer r;
    r.mesh = Mesh::Create(Primitives::Cube(1));
    auto mid = Mesh::Create(Primitives::Sphere(1, 6)), far = Mesh::Create(Primitives::Sphere(1, 4));
    r.lods = {{far, 0.05f}, {mid, 0.2f}, {nullptr, 0.5f}};  // listed out of order, one empty
    struct Case {
        float screenHeight;
        Mesh* expected;
    };
    for (Case c : {Case{0.9f, r.mesh.get()}, Case{0.3f, r.mesh.get()}, Case{0.19f, mid.get()}, Case{0.049f, far.get()},
                   Case{0.0f, far.get()}})
        EXPECT_EQ(r.MeshForScreenHeight(c.screenHeight), c.expected) << c.screenHeight;
}

// The full mesh is red, its stand-in blue (vertex colours, one white
// material): near the camera it is red, far off blue.
TEST_F(DetailScene, AnObjectSmallOnScreenIsDrawnWithItsCoarserMesh) {
    renderer.settings.shadows = false;
    auto* r = AddMesh("Gem", Mesh::Create(Primitives::Cube(1, Color::Bytes(230, 30, 30))),
                      Material::Create(Color::white()), {0, 1, 0});
    r->lods = {{Mesh::Create(Primitives::Cube(1, Color::Bytes(30, 60, 240))), 0.1f}};
    struct Case {
        float z;
        bool coarse;
    };
    // Fov 50 over a cube of bounding radius 0.87: a tenth of the view's
    // height at about 18 units.
    for (Case c : {Case{0, false}, Case{6, false}, Case{20, true}, Case{40, true}}) {
        r->transform()->localPosition = {0, 1, c.z};
        auto px = PixelAt(Frame(), {0, 1, c.z - 0.5f});
        EXPECT_EQ(Blueish(px), c.coarse) << "at z " << c.z;
        EXPECT_EQ(Reddish(px), !c.coarse) << "at z " << c.z;
    }
}

// A small cube high up whose shadow is drawn from a wide slab: the ground
// is dark where only the slab would shade it, and the slab is never seen.
TEST_F(DetailScene, TheShadowMapIsDrawnFromTheShadowMesh) {
    auto* r =
        AddMesh("Caster", Mesh::Create(Primitives::Cube(0.3f)), Material::Create(Color::Bytes(230, 30, 30)), {0, 3, 0});
    const Vector3 besideTheCube = {1.5f, 0, -0.2f};
    int lit = Brightness(PixelAt(Frame(), besideTheCube));
    MeshData slab = Primitives::Cube(1);
    for (Vector3& p : slab.positions) p = {p.x * 5, p.y * 0.2f, p.z * 3};
    r->shadowMesh = Mesh::Create(slab);
    PixelImage img = Frame();
    EXPECT_LT(Brightness(PixelAt(img, besideTheCube)), lit - 40);
    EXPECT_FALSE(Reddish(PixelAt(img, {1.5f, 3, 0})));  // the camera still draws the small cube only
    EXPECT_TRUE(Reddish(PixelAt(img, {0, 3, -0.15f})));
    r->castShadows = false;
    EXPECT_NEAR(Brightness(PixelAt(Frame(), besideTheCube)), lit, 12);
}

// Past the fog's end an object is the fog's colour, as the fogged ground
// behind it is: it is left out, which shows in the counts and not in the
// picture; one reaching back inside the fog is still drawn.
TEST_F(DetailScene, ObjectsWhollyPastTheFogAreLeftOutUnseen) {
    renderer.settings.fog = true;
    renderer.settings.fogStart = 10;
    renderer.settings.fogEnd = 40;
    renderer.settings.shadows = false;
    auto mat = Material::Create(Color::Bytes(230, 30, 30));
    auto* far = AddMesh("Far", Mesh::Create(Primitives::Cube(2)), mat, {0, 1, 45});
    PixelImage shown = Frame();
    const int drawn = renderer.stats().instances;
    renderer.settings.fogCulling = false;
    PixelImage all = Frame();
    EXPECT_EQ(renderer.stats().instances, drawn + 1);
    auto a = PixelAt(shown, {0, 1, 44}), b = PixelAt(all, {0, 1, 44});
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 3);
    renderer.settings.fogCulling = true;
    far->transform()->localScale = {1, 1, 14};  // now it reaches back to z 31
    Frame();
    EXPECT_EQ(renderer.stats().instances, drawn + 1);
}

// Water far past the fog is kept: it is what the fog lies on out to the horizon.
TEST_F(DetailScene, WaterPastTheFogIsStillDrawn) {
    renderer.settings.fog = true;
    renderer.settings.fogStart = 5;
    renderer.settings.fogEnd = 20;
    ground->gameObject()->SetActive(false);
    auto water = Material::Create(Color::Bytes(60, 210, 200));
    water->shading = Shading::Water;
    AddMesh("Sea", Mesh::Create(Primitives::Plane(50, 50, 4)), water, {0, 0, 60});
    Frame();
    EXPECT_GE(renderer.stats().instances, 1);
}

// Four rows of 100 pieces along x under one root, two materials, a turned
// piece and one with flat normals: merged, the frame looks the same, costs
// no more calls, and the long rows are culled tile by tile. A mirrored
// piece (a cube looks the same mirrored) must keep its faces outward.
TEST_F(DetailScene, StaticBatchLooksTheSameAndIsCulledByTile) {
    GameObject* root = world.CreateObject("Track");
    auto pink = Material::Create(Color::Bytes(255, 150, 200)), white = Material::Create(Color::Bytes(250, 250, 250));
    auto cube = Mesh::Create(Primitives::Cube(1));
    MeshData flat = Primitives::Cube(1);
    flat.normals.clear();
    auto flatCube = Mesh::Create(flat);
    std::vector<MeshRenderer*> pieces;
    for (int i = 0; i < 400; ++i) {
        GameObject* o = world.CreateObject("Piece", root->transform());
        o->transform()->localPosition = {float(i % 100) * 1.5f - 75, 0.25f, float(i / 100) * 1.5f - 3};
        o->transform()->localScale = {0.9f, 0.5f, 1.2f};
        if (i == 151) o->transform()->SetLocalEulerAngles({0, 30, 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = i == 249 ? flatCube : cube;
        r->SetSharedMaterial(i % 3 == 0 ? white : pink);
        pieces.push_back(r);
    }
    PixelImage before = Frame();
    const int callsBefore = renderer.stats().drawCalls;

    pieces[50]->transform()->localScale = {-0.9f, 0.5f, 1.2f};  // right in front of the camera
    std::vector<MeshRenderer*> made = StaticBatching::Combine(root);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->sharedMaterials().size(), 2u);
    EXPECT_TRUE(std::none_of(pieces.begin(), pieces.end(), [](MeshRenderer* r) { return r->enabled(); }));
    PixelImage after = Frame();
    EXPECT_LE(renderer.stats().drawCalls, callsBefore);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            auto p = before.At(x, y), q = after.At(x, y);
            for (int k = 0; k < 3; ++k) differing += std::abs(int(p[k]) - int(q[k])) > 6;
        }
    EXPECT_LT(differing, kWidth * kHeight / 200);
    // 4 800 merged triangles, drawn twice (shadow map and view) if untiled:
    // only the parts of the rows in view and in the shadow square are sent.
    EXPECT_LT(renderer.stats().triangles, 4800);

    // The batch moves with its root.
    const Vector3 frontFace = {0.2f, 0.25f, -3.65f};
    EXPECT_FALSE(Greenish(PixelAt(after, frontFace)));
    root->transform()->localPosition = {0, 0, 100};
    EXPECT_TRUE(Greenish(PixelAt(Frame(), frontFace)));
}

// A cube looks the same mirrored; drawn inside out it would show its far,
// differently lit faces. Alone and among unmirrored instances of its mesh.
TEST_F(DetailScene, MirroredObjectsKeepTheirFacesOutward) {
    auto mesh = Mesh::Create(Primitives::Cube(1));
    auto mat = Material::Create(Color::Bytes(250, 250, 250));
    auto* r = AddMesh("Box", mesh, mat, {0, 0.5f, 0}, {1.5f, 1, 1});
    r->transform()->SetLocalEulerAngles({0, 35, 0});
    AddMesh("Neighbour", mesh, mat, {3, 0.5f, 2});
    PixelImage plain = Frame();
    r->transform()->localScale = {-1.5f, 1, 1};  // the cube mirrored in its own space: the same box
    PixelImage mirrored = Frame();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int k = 0; k < 3; ++k) differing += std::abs(int(plain.At(x, y)[k]) - int(mirrored.At(x, y)[k])) > 6;
    EXPECT_LT(differing, 40);
}

TEST_F(DetailScene, StaticBatchLeavesSkinnedAndDetailedRenderersAlone) {
    GameObject* root = world.CreateObject("Root");
    auto mat = Material::Create(Color::white());
    auto* plain = world.CreateObject("Plain", root->transform())->AddComponent<MeshRenderer>();
    plain->mesh = Mesh::Create(Primitives::Cube(1));
    plain->SetSharedMaterial(mat);
    auto* detailed = world.CreateObject("Detailed", root->transform())->AddComponent<MeshRenderer>();
    detailed->mesh = plain->mesh;
    detailed->lods = {{Mesh::Create(Primitives::Cube(1)), 0.1f}};
    auto* noShadow = world.CreateObject("NoShadow", root->transform())->AddComponent<MeshRenderer>();
    noShadow->mesh = plain->mesh;
    noShadow->castShadows = false;
    MeshData skin = Primitives::Cube(1);
    skin.boneIndices.assign(skin.positions.size(), {0, 0, 0, 0});
    skin.boneWeights.assign(skin.positions.size(), {1, 0, 0, 0});
    auto* skinned = world.CreateObject("Skinned", root->transform())->AddComponent<SkinnedMeshRenderer>();
    skinned->mesh = Mesh::Create(skin);

    std::vector<MeshRenderer*> made = StaticBatching::Combine(root);
    ASSERT_EQ(made.size(), 2u);  // one casting shadows, one not
    EXPECT_NE(made[0]->castShadows, made[1]->castShadows);
    EXPECT_FALSE(plain->enabled());
    EXPECT_FALSE(noShadow->enabled());
    EXPECT_TRUE(detailed->enabled());
    EXPECT_TRUE(skinned->enabled());
    EXPECT_TRUE(StaticBatching::Combine(nullptr).empty());
}

}  // namespace
}  // namespace engine::testing
