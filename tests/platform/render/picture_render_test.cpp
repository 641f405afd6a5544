// Pictures drawn away from the screen: a studio world of its own drawn into
// a picture while the main world stays current and its frame unharmed.
#include "render_fixture.h"

namespace engine::testing {
namespace {

std::array<uint8_t, 4> PictureAt(const Image& img, int x, int y) {  // first row at the top
    const size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

class PictureTest : public RenderFixture {
protected:
    // The main world: a blue cube on the sky.
    void SetUp() override {
        RenderFixture::SetUp();
        AddSun();
        mainCamera = AddCamera({0, 0, -6}, {0, 0, 0});
        AddMesh("Blue", Mesh::Create(Primitives::Cube(2)), Material::Create(Color::Bytes(30, 60, 240)), {0, 0, 0});
    }

    // The studio: a red sphere filling the middle of a camera that clears
    // to see-through, built while the studio is current.
    void BuildStudio(World& studio) {
        CurrentWorldScope building(studio);
        GameObject* cam = studio.CreateObject("Studio Camera");
        cam->transform()->localPosition = {0, 0, -4};
        cam->transform()->LookAt({0, 0, 0});
        auto* camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 30;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(1, 1, 1, 0);
        studio.CreateObject("Studio Sun")->AddComponent<Light>();
        auto* ball = studio.CreateObject("Red")->AddComponent<MeshRenderer>();
        ball->mesh = Mesh::Create(Primitives::Sphere(0.6f, 24));
        ball->SetSharedMaterial(Material::Create(Color::Bytes(230, 30, 30)));
    }

    Camera* mainCamera = nullptr;
};

TEST_F(PictureTest, DrawsTheStudioAloneOnASeeThroughBackground) {
    World* game = &World::Current();
    std::unique_ptr<World> studio;
    {
        CurrentWorldScope keep(*game);
        studio = std::make_unique<World>();  // a new world makes itself current...
    }                                        // ...until the scope gives the game's world back
    ASSERT_EQ(&World::Current(), game);
    BuildStudio(*studio);
    ASSERT_EQ(&World::Current(), game);

    ASSERT_EQ(Renderer::Active(), &renderer);
    std::shared_ptr<Image> picture = renderer.RenderToImage(*studio, 48, 32);
    ASSERT_TRUE(picture);
    EXPECT_EQ(&World::Current(), game);
    ASSERT_EQ(picture->width, 48);
    ASSERT_EQ(picture->height, 32);
    ASSERT_EQ(picture->rgba.size(), 48u * 32u * 4u);

    auto middle = PictureAt(*picture, 24, 16);
    EXPECT_TRUE(Reddish(middle)) << int(middle[0]) << "," << int(middle[1]) << "," << int(middle[2]);
    EXPECT_EQ(middle[3], 255);
    // The corners are the clear: see-through. The main world's blue cube,
    // which would fill them, is not in the picture.
    for (auto [x, y] : {std::pair{0, 0}, {47, 0}, {0, 31}, {47, 31}}) EXPECT_EQ(PictureAt(*picture, x, y)[3], 0);
    // The sphere's rim is partly covered, and keeps the sphere's colour
    // rather than darkening towards the clear's black.
    bool sawPartial = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            auto c = PictureAt(*picture, x, y);
            if (c[3] > 20 && c[3] < 235) {
                sawPartial = true;
                EXPECT_TRUE(Reddish(c)) << x << "," << y << ": " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
            }
        }
    EXPECT_TRUE(sawPartial);

    // The main world's frame afterwards: drawn at full size into its own
    // framebuffer, the studio's sphere nowhere in it.
    PixelImage frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    Vector3 s = mainCamera->WorldToScreenPoint({0, 0, -1});
    EXPECT_TRUE(Blueish(frame.At(int(s.x), int(s.y))));
    EXPECT_TRUE(Blueish(frame.At(kWidth / 2, kHeight - 3)));  // the sky
}

// The framebuffer pictures are drawn in is let go of after two seconds
// without a picture; one drawn after that is made in a new one and must
// come out the same, and the frames in between stay whole.
TEST_F(PictureTest, APictureAfterAPauseIsTheSameAsBefore) {
    World* game = &World::Current();
    std::unique_ptr<World> studio;
    {
        CurrentWorldScope keep(*game);
        studio = std::make_unique<World>();
    }
    BuildStudio(*studio);
    std::shared_ptr<Image> before = renderer.RenderToImage(*studio, 48, 32);
    ASSERT_TRUE(before);
    for (int i = 0; i < 200; ++i) world.Frame(1.0 / 60.0);
    EXPECT_TRUE(Blueish(Frame().At(kWidth / 2, kHeight - 3)));  // the sky
    std::shared_ptr<Image> after = renderer.RenderToImage(*studio, 48, 32);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->rgba, before->rgba);
    EXPECT_TRUE(Reddish(PictureAt(*after, 24, 16)));
}

TEST_F(PictureTest, NothingForAnEmptySizeOrAnUnreadyRenderer) {
    World& game = World::Current();
    EXPECT_EQ(renderer.RenderToImage(game, 0, 10), nullptr);
    EXPECT_EQ(renderer.RenderToImage(game, 10, -1), nullptr);
    Renderer unready;
    EXPECT_EQ(unready.RenderToImage(game, 10, 10), nullptr);
}

}  // namespace
}  // namespace engine::testing
