// The UI's font: DejaVu Sans Bold, carried inside the binary. Glyphs are
// rasterised at the pixel size they are drawn at (and, for outlined text,
// with their outline grown around them) and kept for reuse, packed in
// shelves into one set of coverage pages (one byte a pixel) that every size
// shares. When the pages are full, the least recently used page that no
// draw of this frame has used is emptied for the newcomers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/draw_list_2d.h"

namespace engine {

struct GlyphBitmap {
    const Image* atlas = nullptr;          // a page of the font's shared set
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the glyph's top
    int width = 0, height = 0;             // pixels (0 for blank glyphs such as the space)
    int offsetX = 0, offsetY = 0;          // from the pen on the baseline to the bitmap's top left (y down)
    int page = -1;                         // which of the font's pages holds it
};

class Font {
public:
    static Font& Default();
    ~Font();

    // Metrics at a pixel size: above the baseline, below it (positive), line to line.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;
    float LineHeight(float pixelSize) const;
    float Advance(uint32_t codepoint, float pixelSize) const;
    float Kerning(uint32_t left, uint32_t right, float pixelSize) const;
    bool HasGlyph(uint32_t codepoint) const;

    // The glyph's coverage at a whole pixel size, grown by `outline` pixels when asked.
    const GlyphBitmap& Glyph(uint32_t codepoint, int pixelSize, int outline = 0);

    // Sizes with glyphs cached, and the pages (tests, diagnostics).
    size_t cachedSizes() const { return sizes_.size(); }
    size_t pageCount() const { return pages_.size(); }
    static constexpr int kPageSize = 512;
    // Pages kept before one is emptied for new glyphs; more only while every
    // page holds glyphs drawn this frame.
    static constexpr size_t kMaxPages = 6;

private:
    Font(const uint8_t* data, size_t size);
    struct Shelf {
        int y = 0, height = 0, cursorX = 0;
    };
    struct Page {
        std::unique_ptr<Image> image;
        std::vector<Shelf> shelves;
        int bottom = 0;  // below the last shelf
        uint64_t lastUse = 0;
        int64_t lastFrame = -1;
    };
    using Glyphs = std::map<uint32_t, GlyphBitmap>;
    GlyphBitmap Rasterise(uint32_t codepoint, int pixelSize, int outline);
    // Where a w × h bitmap goes: a page and the top left of its place.
    bool Place(int w, int h, int& page, int& x, int& y);
    bool PlaceOn(Page& page, int w, int h, int& x, int& y);
    int NewPage();
    void EmptyPage(int page);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::map<uint64_t, Glyphs> sizes_;  // key: pixel size and outline
    std::vector<Page> pages_;
    uint64_t useCounter_ = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(const std::vector<uint32_t>& codepoints);

}  // namespace engine
