/*
 * Lays out and draws strings on the fixture's canvas, then checks the result either as summed
 * pixel coverage or from the quads and glyph boxes themselves. The fixture's element helper
 * supplies a rectangle without an image, so the text is all that can leave ink. The drawing tests
 * go through BuildOverlay, while the wrapping test runs only the layout pass. The UTF-8 test needs
 * no canvas.
 */
#include <gtest/gtest.h>

#include "draw_list_raster.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace testing_ui;

namespace {

// The box is half-open, so x1 and y1 are left out, and it must lie within the row-major buffer
// because nothing is clamped.
float CoverageIn(const std::vector<float>& c, int w, int x0, int y0, int x1, int y1) {
    float sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += c[static_cast<size_t>(y) * w + x];
    return sum;
}

TEST(Text, LaysOutItsGlyphsInsideItsRectangle) {
    UIFixture f;
    GameObject* o = f.Element("label", nullptr, {0, 0}, {800, 200}, false);  // 400 × 100 px around (270, 480)
    auto* text = o->AddComponent<Text>();
    text->text = "İpek ün çiş";
    text->fontSize = 80;
    text->outlineWidth = 4;

    DrawList2D list;
    f.canvas->BuildOverlay(list, 540, 960);
    ASSERT_FALSE(list.batches.empty());
    std::vector<float> cover = CoverageOf(list, 540, 960);
    float inside = CoverageIn(cover, 540, 70, 430, 470, 530);
    float all = CoverageIn(cover, 540, 0, 0, 540, 960);
    EXPECT_GT(inside, 500) << "ink in the rectangle";
    EXPECT_NEAR(inside, all, 1e-3) << "no ink outside it";

    // The dotted capital I and the u with diaeresis are real glyphs, each with ink.
    std::vector<Text::PlacedGlyph> glyphs = text->LayoutGlyphs(0.5f);
    auto find = [&](uint32_t cp) {
        for (auto& g : glyphs)
            if (g.codepoint == cp) return g;
        // Index -1 marks a code point the layout didn't produce, which fails the ASSERT_GE below.
        return Text::PlacedGlyph{0, -1, {}};
    };
    for (uint32_t cp : {0x130u, 0xFCu, 0xE7u, 0x15Fu}) {
        EXPECT_TRUE(Font::Default().HasGlyph(cp)) << std::hex << cp;
        Text::PlacedGlyph g = find(cp);
        ASSERT_GE(g.index, 0) << std::hex << cp;
        EXPECT_GT(g.rect.width * g.rect.height, 0) << std::hex << cp;
        // Its screen box holds ink.
        Vector2 lo = o->GetComponent<RectTransform>()->localToScreen().Apply(g.rect.min());
        Vector2 hi = o->GetComponent<RectTransform>()->localToScreen().Apply(g.rect.max());
        // Truncation plus one on the far side keeps partly covered edge pixels in the half-open
        // box.
        EXPECT_GT(CoverageIn(cover, 540, int(lo.x), int(lo.y), int(hi.x) + 1, int(hi.y) + 1), 10) << std::hex << cp;
    }
    // The İ's dot sits above the plain capital height: its box is taller than a P's.
    EXPECT_GT(find(0x130).rect.yMax(), find('p').rect.yMax());
}

TEST(Text, RasterisesAtTheShownPixelSize) {
    // The same text on a screen twice as wide gets glyph bitmaps twice as big.
    int widths[2];
    for (int i = 0; i < 2; ++i) {
        UIFixture f(540 * (i + 1), 960 * (i + 1));
        GameObject* o = f.Element("label", nullptr, {0, 0}, {800, 200}, false);
        auto* text = o->AddComponent<Text>();
        text->text = "W";
        text->fontSize = 100;
        DrawList2D list;
        f.canvas->BuildOverlay(list, 540 * (i + 1), 960 * (i + 1));
        ASSERT_EQ(list.batches.size(), 1u) << list.batches.size();
        // One glyph is one quad of two triangles, and its first two vertices span its width.
        ASSERT_EQ(list.batches[0].vertices.size(), 6u);
        const auto& v = list.batches[0].vertices;
        widths[i] = static_cast<int>(std::lround(v[1].x - v[0].x));
    }
    // With 40 px of ink the widths are 42 and 82, against a doubled 84; the rest of the tolerance
    // is for rounding.
    EXPECT_NEAR(widths[1], 2 * widths[0], 4);  // a pixel of padding on each side
}

TEST(Text, WrapsAtSpacesAndAligns) {
    UIFixture f;
    GameObject* o = f.Element("label", nullptr, {0, 0}, {400, 600}, false);
    auto* text = o->AddComponent<Text>();
    text->text = "Level 12 Level 13";
    text->fontSize = 60;
    text->alignment = TextAnchor::UpperLeft;
    f.canvas->Layout(540, 960);
    auto glyphs = text->LayoutGlyphs(0.5f);
    float firstLineY = glyphs.front().rect.y;
    int secondLineStart = -1;
    // Y grows upwards, so a lower line has a smaller y. Half the font size outweighs differences
    // between letters on one line, and spaces have no width.
    for (auto& g : glyphs)
        if (g.rect.width > 0 && g.rect.y < firstLineY - 30) {
            secondLineStart = g.index;
            break;
        }
    // "Level 12 " fills indices 0 to 8.
    EXPECT_EQ(secondLineStart, 9) << "the second \"Level\" starts the second line";
    // The 400-unit rectangle is centred on its origin, so its left edge is at -200.
    EXPECT_NEAR(glyphs.front().rect.x, -200, 8) << "left aligned";
}

TEST(Utf8, DecodesTurkishLettersAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("İüçş"), (std::vector<uint32_t>{0x130, 0xFC, 0xE7, 0x15F}));
    EXPECT_EQ(DecodeUtf8("a\xC3"), (std::vector<uint32_t>{'a', 0xFFFD}));
    // The literal is split because "b" would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(DecodeUtf8("\xFF" "b"), (std::vector<uint32_t>{0xFFFD, 'b'}));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("Gülİzar")), "Gülİzar");
}

}  // namespace
