// The UI's font: DejaVu Sans Bold, carried inside the binary. Glyphs are
// rasterised at the pixel size they are drawn at (and, for outlined text,
// with their outline grown around them), packed into atlas pictures and
// kept for reuse.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/draw_list_2d.h"

namespace engine {

struct GlyphBitmap {
    const Image* atlas = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the glyph's top
    int width = 0, height = 0;              // pixels (0 for blank glyphs such as the space)
    int offsetX = 0, offsetY = 0;           // from the pen on the baseline to the bitmap's top left (y down)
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

    // Sizes cached so far (tests, diagnostics).
    size_t cachedSizes() const { return sizes_.size(); }

private:
    Font(const uint8_t* data, size_t size);
    struct Page {
        std::unique_ptr<Image> image;
        int cursorX = 0, cursorY = 0, rowHeight = 0;
    };
    struct Size {
        std::map<uint32_t, GlyphBitmap> glyphs;
        std::vector<Page> pages;
        uint64_t lastUse = 0;
        int64_t lastFrame = -1;
    };
    GlyphBitmap Rasterise(uint32_t codepoint, int pixelSize, int outline, Size& size);
    void Evict();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::map<uint64_t, Size> sizes_;  // key: pixel size and outline
    uint64_t useCounter_ = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(const std::vector<uint32_t>& codepoints);

}  // namespace engine
