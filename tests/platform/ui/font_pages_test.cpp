// The font's pages: one byte a pixel, one set for every size, and a full
// set makes room only from pages no draw of this frame uses.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/time.h"
#include "platform/ui/font.h"

using namespace engine;

namespace {

// The glyph's pixels as its page holds them.
std::vector<uint8_t> PixelsOf(const GlyphBitmap& g) {
    std::vector<uint8_t> out;
    const int x0 = static_cast<int>(g.u0 * Font::kPageSize + 0.5f),
              y0 = static_cast<int>(g.v0 * Font::kPageSize + 0.5f);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) out.push_back(g.atlas->AlphaAt(x0 + x, y0 + y));
    return out;
}

void NextFrame() { Time::BeginFrame(1.0 / 60); }

TEST(FontPages, EverySizeSharesOneSetOfCoveragePages) {
    Time::Reset();
    Font& font = Font::Default();
    std::set<const Image*> pages;
    for (int px : {12, 18, 24, 36, 48}) {
        for (uint32_t cp : {'A', 'g', '5'}) {
            const GlyphBitmap& g = font.Glyph(cp, px);
            ASSERT_NE(g.atlas, nullptr) << px;
            EXPECT_TRUE(g.atlas->isCoverage());
            EXPECT_EQ(g.atlas->coverage.size(), static_cast<size_t>(Font::kPageSize) * Font::kPageSize);
            pages.insert(g.atlas);
        }
        // Outlined text has its own glyphs, on the same pages.
        pages.insert(font.Glyph('A', px, 3).atlas);
    }
    // Twenty glyphs of ten sizes fit one page (two, if an earlier test
    // left the last one nearly full), where a page a size made ten.
    EXPECT_LE(pages.size(), 2u);
    // A glyph covers something, and nothing spills past its box: the
    // padding around it stays empty.
    const GlyphBitmap& a = font.Glyph('A', 48);
    std::vector<uint8_t> pixels = PixelsOf(a);
    EXPECT_GT(*std::max_element(pixels.begin(), pixels.end()), 200);
    for (int x = 0; x < a.width; ++x) EXPECT_EQ(pixels[static_cast<size_t>(x)], 0) << "top padding, column " << x;
}

TEST(FontPages, AFullSetEmptiesOnlyPagesThisFrameDoesNotShow) {
    Time::Reset();
    Font& font = Font::Default();
    NextFrame();
    // Drawn this frame: its page must keep it, whatever comes after.
    const GlyphBitmap kept = font.Glyph('W', 40);
    const std::vector<uint8_t> keptPixels = PixelsOf(kept);
    // Big glyphs of many sizes fill more than the kept number of pages.
    int px = 120;
    for (; font.pageCount() <= Font::kMaxPages; ++px)
        for (uint32_t cp = 'A'; cp <= 'Z'; ++cp) font.Glyph(cp, px);
    EXPECT_EQ(PixelsOf(kept), keptPixels) << "a page of this frame was emptied";
    const size_t grown = font.pageCount();

    // Next frame, only one size is drawn: new glyphs reuse pages the
    // frame does not show instead of adding more.
    NextFrame();
    const GlyphBitmap shown = font.Glyph('M', 30);
    const std::vector<uint8_t> shownPixels = PixelsOf(shown);
    for (int more = px; more < px + 2; ++more)
        for (uint32_t cp = 'A'; cp <= 'Z'; ++cp) font.Glyph(cp, more);
    EXPECT_EQ(font.pageCount(), grown);
    EXPECT_EQ(PixelsOf(shown), shownPixels);
    // A glyph whose page was emptied is made again, the same as before.
    const GlyphBitmap again = font.Glyph('W', 40);
    EXPECT_EQ(PixelsOf(again), keptPixels);
}

}  // namespace
