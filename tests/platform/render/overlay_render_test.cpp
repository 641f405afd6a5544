#include "render_fixture.h"

namespace engine::testing {
namespace {

void AddQuad(DrawBatch2D& b, float x0, float y0, float x1, float y1, std::array<uint8_t, 4> c) {
    auto v = [&](float x, float y, float u, float vv) { return Vertex2D{x, y, u, vv, c[0], c[1], c[2], c[3]}; };
    // Image v = 0 is the picture's top row, at the quad's top (y1).
    b.vertices.insert(b.vertices.end(), {v(x0, y0, 0, 1), v(x0, y1, 0, 0), v(x1, y1, 1, 0), v(x0, y0, 0, 1),
                                         v(x1, y1, 1, 0), v(x1, y0, 1, 1)});
}

class ListOverlay : public OverlaySource {
public:
    void BuildOverlay(DrawList2D& out, int w, int h) override {
        seenWidth = w;
        seenHeight = h;
        out.batches = batches;
    }
    std::vector<DrawBatch2D> batches;
    int seenWidth = 0, seenHeight = 0;
};

class OverlayTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        AddCamera({0, 0, -5}, {0, 0, 0});
        renderer.AddOverlay(&first);
        renderer.AddOverlay(&second);
    }
    ListOverlay first, second;
};

TEST_F(OverlayTest, ColouredQuadCoversExactlyItsRectangle) {
    DrawBatch2D b;
    AddQuad(b, 20, 40, 60, 100, {255, 0, 0, 255});
    first.batches = {b};
    PixelImage img = Frame();
    EXPECT_EQ(first.seenWidth, kWidth);
    EXPECT_EQ(first.seenHeight, kHeight);
    // Origin bottom left, y up, as touches are.
    auto inside = img.At(40, 70);
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[1], 0);
    EXPECT_FALSE(Reddish(img.At(18, 70)));
    EXPECT_FALSE(Reddish(img.At(62, 70)));
    EXPECT_FALSE(Reddish(img.At(40, 38)));
    EXPECT_FALSE(Reddish(img.At(40, 102)));
}

TEST_F(OverlayTest, LaterSourcesAndBatchesDrawOnTopAndAlphaBlends) {
    DrawBatch2D red, halfBlue;
    AddQuad(red, 0, 0, 80, 80, {255, 0, 0, 255});
    AddQuad(halfBlue, 40, 40, 120, 120, {0, 0, 255, 128});
    first.batches = {red};
    second.batches = {halfBlue};
    PixelImage img = Frame();
    auto mixed = img.At(60, 60);
    EXPECT_NEAR(mixed[0], 127, 3);
    EXPECT_NEAR(mixed[2], 128, 3);
    EXPECT_EQ(img.At(20, 20)[0], 255);
    renderer.RemoveOverlay(&second);
    EXPECT_EQ(Frame().At(60, 60)[0], 255);
}

TEST_F(OverlayTest, TexturedBatchShowsThePictureUprightAndFollowsItsVersion) {
    // A 2 × 2 picture: top row red | green, bottom row blue | white.
    Image pic;
    pic.width = pic.height = 2;
    pic.linearFilter = false;
    pic.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    DrawBatch2D b;
    b.image = &pic;
    AddQuad(b, 0, 0, 100, 100, {255, 255, 255, 255});
    first.batches = {b};
    PixelImage img = Frame();
    auto topLeft = img.At(25, 75), topRight = img.At(75, 75), bottomLeft = img.At(25, 25), bottomRight = img.At(75, 25);
    EXPECT_TRUE(Reddish(topLeft));
    EXPECT_TRUE(Greenish(topRight));
    EXPECT_TRUE(Blueish(bottomLeft));
    EXPECT_EQ(Brightness(bottomRight), 765);
    // Vertex colour tints the picture.
    first.batches[0].vertices[0].g = 0;
    for (auto& v : first.batches[0].vertices) v.r = 255, v.g = 0, v.b = 0;
    EXPECT_EQ(Frame().At(75, 25)[1], 0);
    for (auto& v : first.batches[0].vertices) v.r = v.g = v.b = 255;
    // Changed pixels with a bumped version are uploaded again.
    pic.rgba[0] = 0, pic.rgba[2] = 255;
    ++pic.version;
    EXPECT_TRUE(Blueish(Frame().At(25, 75)));
}

// A coverage picture (one byte a pixel, the font's pages) draws as white
// with that alpha, tinted by the vertices; a colour picture drawn next in
// the same frame keeps its colours.
TEST_F(OverlayTest, CoveragePicturesDrawAsTintedAlphaBesideColourOnes) {
    Image glyphs;
    glyphs.width = glyphs.height = 2;
    glyphs.linearFilter = false;
    glyphs.coverage = {255, 0, 128, 255};  // top row: full | none; bottom: half | full
    Image colour;
    colour.width = colour.height = 1;
    colour.rgba = {0, 255, 0, 255};
    DrawBatch2D text, square;
    text.image = &glyphs;
    AddQuad(text, 0, 0, 100, 100, {255, 0, 0, 255});
    square.image = &colour;
    AddQuad(square, 104, 0, 120, 16, {255, 255, 255, 255});
    first.batches = {text, square};
    PixelImage background = [&] {
        first.batches.clear();
        return Frame();
    }();
    first.batches = {text, square};
    PixelImage img = Frame();
    auto full = img.At(25, 75), none = img.At(75, 75), half = img.At(25, 25);
    EXPECT_EQ(full[0], 255);
    EXPECT_EQ(full[1], 0);
    EXPECT_EQ(full[2], 0);
    EXPECT_EQ(none, background.At(75, 75));
    EXPECT_NEAR(half[0], (255 + background.At(25, 25)[0]) / 2, 3);
    EXPECT_NEAR(half[1], background.At(25, 25)[1] / 2, 3);
    EXPECT_TRUE(Greenish(img.At(112, 8))) << "the colour picture after a coverage one";
    // A colour picture first, then the coverage one: the switch goes both ways.
    first.batches = {square, text};
    PixelImage swapped = Frame();
    EXPECT_TRUE(Greenish(swapped.At(112, 8)));
    EXPECT_EQ(swapped.At(25, 75)[0], 255);
    EXPECT_EQ(swapped.At(25, 75)[1], 0);
}

// A full-screen tint at the start of the overlays is folded into the
// scene's colour instead of blended over it; the picture must be what
// blending gives: over the sky, an opaque cube and a see-through sheet,
// for one tint, two stacked, and below a later source's quads. A tint
// that is not first (after a small quad) is blended as usual and is the
// reference.
TEST_F(OverlayTest, AFullScreenTintLooksAsIfBlendedOverTheScene) {
    AddSun();
    AddMesh("Cube", Mesh::Create(Primitives::Cube(1.5f)), Material::Create(Color::Bytes(230, 30, 30)), {0, 0, 0});
    AddMesh("Sheet", Mesh::Create(Primitives::Cube(1)), Material::Create(Color(0.1f, 0.2f, 0.9f, 0.5f)),
            {0.8f, 0.8f, -1.5f});
    renderer.settings.fog = true;
    const std::array<uint8_t, 4> white{255, 255, 255, 90}, plum{120, 40, 110, 60};
    auto tinted = [&](bool leading, std::vector<std::array<uint8_t, 4>> tints) {
        DrawBatch2D b;
        if (!leading) AddQuad(b, 0, 0, 4, 4, {0, 0, 0, 255});
        for (auto c : tints) AddQuad(b, 0, 0, kWidth, kHeight, c);
        DrawBatch2D top;
        AddQuad(top, 30, 30, 90, 90, {0, 255, 0, 100});
        first.batches = {b};
        second.batches = {top};
        return Frame();
    };
    for (const auto& tints : {std::vector{white}, std::vector{white, plum}}) {
        PixelImage folded = tinted(true, tints), blended = tinted(false, tints);
        int worst = 0;
        for (int y = 6; y < kHeight; ++y)
            for (int x = 6; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(folded.At(x, y)[c] - blended.At(x, y)[c]));
        EXPECT_LE(worst, 2) << tints.size() << " tint(s)";
    }
    // The tint did reach the scene: the cube is paler than without it.
    const int tintedCube = Brightness(tinted(true, {white}).At(kWidth / 2, kHeight / 2));
    first.batches.clear();
    second.batches.clear();
    EXPECT_GT(tintedCube, Brightness(Frame().At(kWidth / 2, kHeight / 2)) + 60);
}

}  // namespace
}  // namespace engine::testing
