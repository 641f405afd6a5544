#include <cstdio>

#include "platform/core/mathf.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

// A red cube on a green ground under the sky, seen from the front and above.
class KnownScene : public RenderFixture {
protected:
    void Build() {
        AddSun();
        camera = AddCamera({0, 2, -8}, {0, 1, 0});
        auto ground = Mesh::Create(Primitives::Plane(40, 40));
        AddMesh("Ground", ground, Material::Create(Color::Bytes(60, 200, 70)), {0, 0, 0});
        cube =
            AddMesh("Cube", Mesh::Create(Primitives::Cube(2)), Material::Create(Color::Bytes(230, 30, 30)), {0, 1, 0});
    }
    // A blue bar, a unit wide and `height` tall around the bone, skinned
    // wholly to `bone`, at rest where the bone is now.
    SkinnedMeshRenderer* AddSkinnedBar(GameObject* bone, float height = 1) {
        MeshData bar = Primitives::Cube(1, Color::Bytes(30, 60, 240));
        for (Vector3& p : bar.positions) p.y *= height;
        bar.boneIndices.assign(bar.positions.size(), {0, 0, 0, 0});
        bar.boneWeights.assign(bar.positions.size(), {1, 0, 0, 0});
        auto* skin = world.CreateObject("Body")->AddComponent<SkinnedMeshRenderer>();
        skin->mesh = Mesh::Create(bar);
        skin->bones = {bone->transform()};
        skin->rootBone = bone->transform();
        skin->SetSharedMaterial(Material::Create(Color::white()));
        skin->CaptureBindPose();
        return skin;
    }
    Camera* camera = nullptr;
    MeshRenderer* cube = nullptr;
};

TEST_F(KnownScene, DrawsSkyGroundAndObjectWhereTheyAre) {
    Build();
    PixelImage img = Frame();
    ASSERT_EQ(img.width, kWidth);
    // Top of the frame: the sky gradient, light blue, no geometry.
    auto sky = img.At(kWidth / 2, kHeight - 3);
    EXPECT_TRUE(Blueish(sky)) << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);
    // The cube sits where the camera looks.
    Vector3 s = camera->WorldToScreenPoint({0, 1, -1});
    EXPECT_TRUE(Reddish(img.At(int(s.x), int(s.y))));
    // Ground in the lower corners.
    EXPECT_TRUE(Greenish(img.At(4, 4)));
    EXPECT_TRUE(Greenish(img.At(kWidth - 5, 4)));
}

TEST_F(KnownScene, HiddenObjectsAndDisabledCamerasDrawNothing) {
    Build();
    Vector3 s = camera->WorldToScreenPoint({0, 1, -1});
    cube->gameObject()->SetActive(false);
    EXPECT_FALSE(Reddish(Frame().At(int(s.x), int(s.y))));
    cube->gameObject()->SetActive(true);
    EXPECT_TRUE(Reddish(Frame().At(int(s.x), int(s.y))));
    // No camera left: the frame is the plain horizon colour, no cube.
    camera->SetEnabled(false);
    EXPECT_FALSE(Reddish(Frame().At(int(s.x), int(s.y))));
}

TEST_F(KnownScene, DepthOnlyCameraDrawsOverTheMainOne) {
    Build();
    // A second camera higher in depth, looking at a blue ball far away from
    // the main view's content: it keeps the main image and adds its own.
    auto ball =
        AddMesh("Ball", Mesh::Create(Primitives::Sphere(1)), Material::Create(Color::Bytes(30, 60, 240)), {100, 1, 0});
    Camera* closeUp = AddCamera({100, 1, -4}, {100, 1, 0}, 5);
    closeUp->clearFlags = CameraClearFlags::DepthOnly;
    PixelImage img = Frame();
    EXPECT_TRUE(Blueish(img.At(kWidth / 2, kHeight / 2)));  // the close-up's ball in the middle
    EXPECT_TRUE(Greenish(img.At(4, 4)));                    // the main camera's ground still there
    // With the close-up clearing to the sky, the main view is gone.
    closeUp->clearFlags = CameraClearFlags::Skybox;
    EXPECT_FALSE(Greenish(Frame().At(4, 4)));
    (void)ball;
}

TEST_F(KnownScene, EmissionColourSetAtRunTimeShowsNextFrame) {
    Build();
    Vector3 s = camera->WorldToScreenPoint({0, 1, -1});
    int before = Brightness(Frame().At(int(s.x), int(s.y)));
    cube->sharedMaterial()->SetColor("_EmissionColor", Color(0, 0.8f, 0));
    auto after = Frame().At(int(s.x), int(s.y));
    EXPECT_GT(Brightness(after), before + 100);
    EXPECT_GT(after[1], 150);
}

TEST_F(KnownScene, TheSunCastsASoftShadowOnTheGround) {
    Build();
    // The sun from straight above: the cube's shadow lies right under it.
    world.Find("Sun")->transform()->SetLocalEulerAngles({90, 0, 0});
    renderer.settings.shadows = false;
    cube->transform()->localPosition = {0, 3, 0};
    Vector3 under = camera->WorldToScreenPoint({0, 0, -0.2f});
    Vector3 open = camera->WorldToScreenPoint({-0.9f, 0, -4});
    int unshadowed = Brightness(Frame().At(int(under.x), int(under.y)));
    renderer.settings.shadows = true;
    PixelImage img = Frame();
    int shadowed = Brightness(img.At(int(under.x), int(under.y)));
    EXPECT_LT(shadowed, unshadowed - 40);
    EXPECT_NEAR(Brightness(img.At(int(open.x), int(open.y))), unshadowed, 12);

    // A surface that takes no shadow shows none, with the sun's shadows on.
    world.Find("Ground")->GetComponent<MeshRenderer>()->receiveShadows = false;
    EXPECT_NEAR(Brightness(Frame().At(int(under.x), int(under.y))), unshadowed, 12);
}

// A world drawn smaller draws its shadow map as much smaller (down to the
// smallest map, 256²); the shadow must still fall where it does at full
// size, as dark, with open ground beside it.
TEST_F(KnownScene, TheShadowFallsInItsPlaceAtEveryRenderScale) {
    Build();
    world.Find("Sun")->transform()->SetLocalEulerAngles({90, 0, 0});
    cube->transform()->localPosition = {0, 3, 0};
    Vector3 under = camera->WorldToScreenPoint({0, 0, -0.2f});
    Vector3 open = camera->WorldToScreenPoint({-0.9f, 0, -4});
    renderer.settings.shadows = false;
    const int unshadowed = Brightness(Frame().At(int(under.x), int(under.y)));
    renderer.settings.shadows = true;
    for (float scale : {1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(scale);
        renderer.settings.renderScale = scale;
        PixelImage img = Frame();
        EXPECT_LT(Brightness(img.At(int(under.x), int(under.y))), unshadowed - 40);
        EXPECT_NEAR(Brightness(img.At(int(open.x), int(open.y))), unshadowed, 12);
    }
}

// Casters out of the camera's view: one whose shadow falls into the view
// (high behind the camera, the sun low ahead) is still drawn into the
// shadow map and darkens the ground it falls on; one whose shadow falls
// out of the view too (far to the side) costs the frame nothing.
TEST_F(KnownScene, ACasterOutOfViewCastsOnlyTheShadowsThatShow) {
    Build();
    cube->gameObject()->SetActive(false);
    world.Find("Sun")->transform()->SetLocalEulerAngles({30, 0, 0});  // shadows fall toward +z
    MeshRenderer* caster = AddMesh("Caster", Mesh::Create(Primitives::Cube(2)), Material::Create(Color::white()), {});
    // Where the shadow of a cube at (0, 12, -14) lands: 12 / tan 30° ahead.
    const Vector3 landing = camera->WorldToScreenPoint({0, 0, -14 + 12 * 1.732f});
    auto frame = [&](bool withCaster, Vector3 at) {
        caster->transform()->localPosition = at;
        caster->gameObject()->SetActive(withCaster);
        PixelImage img = Frame();
        return std::make_pair(Brightness(img.At(int(landing.x), int(landing.y))), renderer.stats().triangles);
    };
    const struct {
        const char* name;
        Vector3 at;
        bool shadowShows;
    } cases[] = {
        {"behind and above the camera", {0, 12, -14}, true},
        {"far to the side", {-14, 1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 s = camera->WorldToScreenPoint(c.at);
        EXPECT_TRUE(s.z < 0 || s.x < -10 || s.x > kWidth + 10 || s.y < -10 || s.y > kHeight + 10) << "in view";
        const auto [openGround, trianglesWithout] = frame(false, c.at);
        const auto [ground, trianglesWith] = frame(true, c.at);
        if (c.shadowShows) {
            EXPECT_LT(ground, openGround - 30);
            EXPECT_GT(trianglesWith, trianglesWithout);
        } else {
            EXPECT_NEAR(ground, openGround, 4);
            EXPECT_EQ(trianglesWith, trianglesWithout);
        }
    }
}

// A double-sided sheet in the sun: seen from above it takes the sun, seen
// from below it is drawn (not culled) and lit as its own side, without it.
// A one-sided sheet is not seen from below at all.
TEST_F(KnownScene, DoubleSidedSheetsAreLitAsTheSideSeen) {
    Build();
    cube->gameObject()->SetActive(false);
    world.Find("Ground")->SetActive(false);
    world.Find("Sun")->transform()->SetLocalEulerAngles({90, 0, 0});
    auto cloth = Material::Create(Color::Bytes(230, 40, 40));
    cloth->doubleSided = true;
    MeshRenderer* sheet = AddMesh("Sheet", Mesh::Create(Primitives::Plane(6, 6)), cloth, {0, 3, 0});
    auto middle = [&] {
        Vector3 s = camera->WorldToScreenPoint({0, 3, 0});
        return Frame().At(int(s.x), int(s.y));
    };
    camera->transform()->localPosition = {0, 8, -1};
    camera->transform()->LookAt({0, 3, 0});
    auto top = middle();
    camera->transform()->localPosition = {0, -2, -1};
    camera->transform()->LookAt({0, 3, 0});
    auto below = middle();
    EXPECT_TRUE(Reddish(top));
    EXPECT_TRUE(Reddish(below));
    EXPECT_LT(Brightness(below), Brightness(top) - 60);
    cloth->doubleSided = false;
    EXPECT_FALSE(Reddish(middle()));
    (void)sheet;
}

// Two see-through cubes, one behind the other: whichever was made first,
// the near one blends over the far one, so its colour leads.
class BlendOrder : public KnownScene, public ::testing::WithParamInterface<bool> {};

TEST_P(BlendOrder, BlendedSurfacesDrawFarToNear) {
    AddSun();
    camera = AddCamera({0, 2, -8}, {0, 1, 0});
    auto see = [&](const char* name, Color c, Vector3 at) {
        c.a = 0.6f;
        AddMesh(name, Mesh::Create(Primitives::Cube(2)), Material::Create(c), at);
    };
    auto far = [&] { see("Far", Color::Bytes(230, 30, 30), {0, 1, 3}); };
    auto near = [&] { see("Near", Color::Bytes(30, 60, 240), {0, 1, -1}); };
    if (GetParam())
        near(), far();
    else
        far(), near();
    Vector3 s = camera->WorldToScreenPoint({0, 1, -2});
    auto c = Frame().At(int(s.x), int(s.y));
    EXPECT_GT(c[2], c[0] + 30) << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
}

INSTANTIATE_TEST_SUITE_P(MadeFirst, BlendOrder, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Near" : "Far"); });

// Two sheets in one plane: the one shown later wins at equal depth, whatever
// order their materials were made in (so wherever the heap put them).
class CoplanarOrder : public KnownScene, public ::testing::WithParamInterface<bool> {};

TEST_P(CoplanarOrder, TheLaterShownSheetWinsAtEqualDepth) {
    AddSun();
    camera = AddCamera({0, 2, -8}, {0, 1, 0});
    std::shared_ptr<Material> red, blue;
    auto makeRed = [&] { red = Material::Create(Color::Bytes(230, 30, 30)); };
    auto makeBlue = [&] { blue = Material::Create(Color::Bytes(30, 60, 240)); };
    if (GetParam())
        makeBlue(), makeRed();
    else
        makeRed(), makeBlue();
    auto sheet = Mesh::Create(Primitives::Plane(6, 6));
    AddMesh("First", sheet, red, {0, 1, 0});
    AddMesh("Second", sheet, blue, {0, 1, 0});
    Vector3 s = camera->WorldToScreenPoint({0, 1, 0});
    auto c = Frame().At(int(s.x), int(s.y));
    EXPECT_GT(c[2], c[0] + 60) << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
}

INSTANTIATE_TEST_SUITE_P(MaterialMadeFirst, CoplanarOrder, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Blue" : "Red"); });

TEST_F(KnownScene, IdenticalObjectsAreDrawnInstanced) {
    Build();
    auto mesh = Mesh::Create(Primitives::Cube(0.5f));
    auto mat = Material::Create(Color::Bytes(255, 150, 200));
    for (int i = 0; i < 300; ++i) AddMesh("Piece", mesh, mat, {float(i % 20) - 10, 0.25f, float(i / 20) * 2});
    renderer.settings.shadows = false;
    Frame();
    // Sky, ground, red cube and one call for every visible piece together.
    EXPECT_LE(renderer.stats().drawCalls, 4);
    EXPECT_GT(renderer.stats().instances, 100);
}

// Copies of a model each hold their own materials; those that look the
// same still go in one call, and one that differs gets its own.
TEST_F(KnownScene, LookalikeMaterialsShareACall) {
    Build();
    renderer.settings.shadows = false;
    auto mesh = Mesh::Create(Primitives::Cube(0.5f));
    for (int i = 0; i < 40; ++i)
        AddMesh("Piece", mesh, Material::Create(Color::Bytes(255, 150, 200)), {float(i % 8) - 4, 0.25f, float(i / 8)});
    Frame();
    const int together = renderer.stats().drawCalls;
    EXPECT_LE(together, 4);  // sky, ground, red cube, the pieces
    AddMesh("Odd", mesh, Material::Create(Color::Bytes(20, 150, 200)), {0, 0.25f, -2});
    Frame();
    EXPECT_EQ(renderer.stats().drawCalls, together + 1);
}

// Two skinned copies of one mesh, each on its own bone, drawn with the
// sun's shadow on: each pass shows each copy where its own bone is.
TEST_F(KnownScene, SkinnedCopiesEachFollowTheirOwnBones) {
    Build();
    cube->gameObject()->SetActive(false);
    MeshData bar = Primitives::Cube(1, Color::Bytes(30, 60, 240));
    bar.boneIndices.assign(bar.positions.size(), {0, 0, 0, 0});
    bar.boneWeights.assign(bar.positions.size(), {1, 0, 0, 0});
    bar.submeshes.push_back(bar.submeshes[0]);  // a second slot drawn from the same bones
    auto mesh = Mesh::Create(bar);
    auto material = Material::Create(Color::white());
    std::vector<Transform*> bones;
    for (float x : {-1.5f, 1.5f}) {
        GameObject* bone = world.CreateObject("Bone");
        bone->transform()->localPosition = {x, 0.5f, 0};
        auto* skin = world.CreateObject("Body")->AddComponent<SkinnedMeshRenderer>();
        skin->mesh = mesh;
        skin->bones = {bone->transform()};
        skin->rootBone = bone->transform();
        skin->SetSharedMaterials({material, Material::Create(Color::white())});
        bone->transform()->localPosition = {0, 0.5f, 0};
        skin->CaptureBindPose();
        bone->transform()->localPosition = {x, 0.5f, 0};
        bones.push_back(bone->transform());
    }
    bones[1]->localPosition = {1.5f, 2.0f, 0};
    PixelImage img = Frame();
    auto at = [&](Vector3 p) {
        Vector3 s = camera->WorldToScreenPoint(p);
        return img.At(int(s.x), int(s.y));
    };
    EXPECT_TRUE(Blueish(at({-1.5f, 0.5f, -0.5f})));
    EXPECT_TRUE(Blueish(at({1.5f, 2.0f, -0.5f})));
    EXPECT_FALSE(Blueish(at({1.5f, 0.3f, -0.5f})));
}

TEST_F(KnownScene, SkinnedMeshFollowsItsBone) {
    Build();
    cube->gameObject()->SetActive(false);
    // A bar skinned to one bone; moving the bone moves the drawn bar.
    GameObject* bone = world.CreateObject("Bone");
    AddSkinnedBar(bone);
    Vector3 rest = camera->WorldToScreenPoint({0, 0.5f, -0.5f});
    EXPECT_TRUE(Blueish(Frame().At(int(rest.x), int(rest.y))));
    bone->transform()->localPosition = {1.2f, 1, 0};
    Vector3 moved = camera->WorldToScreenPoint({1.2f, 1.5f, -0.5f});
    PixelImage img = Frame();
    EXPECT_TRUE(Blueish(img.At(int(moved.x), int(moved.y))));
    EXPECT_FALSE(Blueish(img.At(int(rest.x), int(rest.y))));
}

// A skinned mesh is culled where its bones put it, not where its renderer
// stands: bones can carry it far from its own object.
TEST_F(KnownScene, SkinnedMeshesAreCulledWhereTheirBonesCarryThem) {
    Build();
    cube->gameObject()->SetActive(false);
    GameObject* bone = world.CreateObject("Bone");
    GameObject* body = AddSkinnedBar(bone)->gameObject();
    body->SetActive(false);
    Frame();
    const int without = renderer.stats().drawCalls;
    body->SetActive(true);
    Frame();
    EXPECT_GT(renderer.stats().drawCalls, without);

    // The bone far behind the camera: neither the view nor the shadow map
    // draws it.
    bone->transform()->localPosition = {0, 0, -400};
    Frame();
    EXPECT_EQ(renderer.stats().drawCalls, without);

    // The renderer's own object far away, its bone back in view: drawn.
    body->transform()->localPosition = {300, 0, -300};
    bone->transform()->localPosition = {0, 0, 0};
    Vector3 s = camera->WorldToScreenPoint({0, 0.5f, -0.5f});
    EXPECT_TRUE(Blueish(Frame().At(int(s.x), int(s.y))));
}

// A skinned mesh much larger than the view, its middle out of sight, is
// still drawn where it crosses the view: culling keeps its whole size, not
// just its middle point (a close-up on a bride's head).
TEST_F(KnownScene, ALargeSkinnedMeshIsDrawnWhereItCrossesTheView) {
    Build();
    cube->gameObject()->SetActive(false);
    AddSkinnedBar(world.CreateObject("Bone"), 8);  // from y = -4 to 4 around the bone
    // Looking at the pole's top from close by: its middle is far below the view.
    camera->transform()->localPosition = {0, 3.2f, -2.5f};
    camera->transform()->LookAt({0, 3.2f, 0});
    ASSERT_LT(camera->WorldToScreenPoint(Vector3::zero()).y, 0);
    PixelImage img = Frame();
    auto c = img.At(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Blueish(c)) << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
}

// A ground big enough to be drawn in tiles: the camera, low and turned
// aside, sees part of it; what it sees has no holes, what it does not see
// is not sent.
TEST_F(KnownScene, LargeMeshesDrawOnlyTheTilesInViewWithoutHoles) {
    Build();
    cube->gameObject()->SetActive(false);
    renderer.settings.shadows = false;
    MeshRenderer* ground = world.Find("Ground")->GetComponent<MeshRenderer>();
    ground->mesh = Mesh::Create(Primitives::Plane(100, 100, 80));  // 12 800 triangles
    ground->transform()->localScale = {2, 1, 2};
    ground->transform()->localPosition = {30, 0, 20};
    struct View {
        Vector3 position, lookAt;
    };
    for (View v : {View{{0, 2, -8}, {0, 1, 0}}, View{{5, 0.6f, 3}, {20, 0.2f, -10}}, View{{-60, 1, 100}, {0, 0, 0}}}) {
        camera->transform()->localPosition = v.position;
        camera->transform()->LookAt(v.lookAt);
        PixelImage img = Frame();
        EXPECT_LT(renderer.stats().triangles, 12800 * 3 / 4);
        // The lower third lies on the ground everywhere.
        int holes = 0;
        for (int y = 0; y < kHeight / 3; ++y)
            for (int x = 0; x < kWidth; ++x) holes += !Greenish(img.At(x, y));
        EXPECT_EQ(holes, 0) << "from " << v.position.x << "," << v.position.z;
    }
}

TEST_F(KnownScene, WaterWavesMoveWithTime) {
    Build();
    cube->gameObject()->SetActive(false);
    auto water = Material::Create(Color::Bytes(60, 210, 200));
    water->shading = Shading::Water;
    world.Find("Ground")->GetComponent<MeshRenderer>()->SetSharedMaterial(water);
    world.Find("Ground")->GetComponent<MeshRenderer>()->mesh = Mesh::Create(Primitives::Plane(40, 40, 80));
    renderer.settings.waveHeight = 0.4f;
    PixelImage a = Frame();
    for (int i = 0; i < 20; ++i) world.Frame(1.0 / 60.0);
    PixelImage b = ReadFramebuffer();
    auto c = a.At(kWidth / 2, 20);
    EXPECT_GT(c[1], c[0] + 40);  // turquoise
    EXPECT_GT(c[2], c[0] + 40);
    EXPECT_NE(a.rgba, b.rgba);
}

TEST_F(KnownScene, ScreenshotIsWrittenOnceItsTimeComes) {
    Build();
    std::string path = ::testing::TempDir() + "render_test_shot.png";
    std::remove(path.c_str());
    renderer.ScheduleScreenshot(path, 0.1);
    Frame();
    EXPECT_TRUE(renderer.screenshotPending());
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(renderer.screenshotPending());
    EXPECT_TRUE(renderer.screenshotTaken());
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The same shader bodies must build and draw under GLES 3.0 (the browser's
// WebGL2 later), where only the version line differs.
TEST(GlesContext, TheSameSceneRendersUnderGles) {
    Time::Reset();
    OffscreenContext context;
    ASSERT_TRUE(context.Open({64, 96, true}));
    World world;
    Renderer renderer;
    ASSERT_TRUE(renderer.Init());
    world.AddModule(&renderer);
    GameObject* cam = world.CreateObject("Camera");
    cam->transform()->localPosition = {0, 0, -5};
    cam->AddComponent<Camera>();
    world.CreateObject("Sun")->AddComponent<Light>()->transform()->SetLocalEulerAngles({50, 30, 0});
    auto* cube = world.CreateObject("Cube")->AddComponent<MeshRenderer>();
    cube->mesh = Mesh::Create(Primitives::Cube(2));
    cube->SetSharedMaterial(Material::Create(Color::Bytes(230, 30, 30)));
    world.Frame(1.0 / 60.0);
    PixelImage img = ReadFramebuffer();
    EXPECT_TRUE(Reddish(img.At(32, 48)));
    EXPECT_FALSE(Reddish(img.At(2, 94)));
}

}  // namespace
}  // namespace engine::testing
