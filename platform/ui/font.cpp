/*
 * Loads a font through stb_truetype, answers metric queries, and caches glyph bitmaps in shared
 * atlas pages. Glyph looks up a size and outline pair, then a code point; on a miss Rasterise
 * draws the glyph, Place finds room for it, and the pixels are copied into a page. Pages are
 * filled in shelves, and a full atlas recycles its least recently used page unless the current
 * frame uses it. The UTF-8 helpers at the end convert between strings and the code points used as
 * glyph keys.
 */
#include "platform/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/core/time.h"
#include "platform/ui/glyph_outline.h"

namespace engine {

extern const uint8_t kDejaVuSansBold[];
extern const size_t kDejaVuSansBoldSize;

struct Font::Impl {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

Font& Font::Default() {
    static Font font(kDejaVuSansBold, kDejaVuSansBoldSize);
    return font;
}

// stb_truetype keeps a pointer to these bytes rather than copying them, so the data must outlive
// the font.
Font::Font(const uint8_t* data, size_t) : impl_(std::make_unique<Impl>()) {
    if (!stbtt_InitFont(&impl_->info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        throw std::runtime_error("the embedded font does not load");
    // These are unscaled font units; each query multiplies them by the scale for its pixel height.
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
}

Font::~Font() = default;

float Font::Ascent(float px) const { return impl_->ascent * stbtt_ScaleForPixelHeight(&impl_->info, px); }
// Font descent is normally negative, below the baseline, so the sign is flipped to return a
// positive distance. LineHeight subtracts it for the same reason.
float Font::Descent(float px) const { return -impl_->descent * stbtt_ScaleForPixelHeight(&impl_->info, px); }
float Font::LineHeight(float px) const {
    return (impl_->ascent - impl_->descent + impl_->lineGap) * stbtt_ScaleForPixelHeight(&impl_->info, px);
}
float Font::Advance(uint32_t cp, float px) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
    return adv * stbtt_ScaleForPixelHeight(&impl_->info, px);
}
float Font::Kerning(uint32_t a, uint32_t b, float px) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
           stbtt_ScaleForPixelHeight(&impl_->info, px);
}
bool Font::HasGlyph(uint32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0; }

const GlyphBitmap& Font::Glyph(uint32_t cp, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    // The clamp keeps outline within the low 8 bits, so no two pairs share a key: size 32 with
    // outline 2 gives 32 * 256 + 2 = 8194.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 8) | static_cast<uint64_t>(outline);
    Glyphs& glyphs = sizes_[key];
    auto it = glyphs.find(cp);
    if (it == glyphs.end()) {
        GlyphBitmap made = Rasterise(cp, pixelSize, outline);
        // Making room may have emptied pages, and with them whole sizes.
        it = sizes_[key].emplace(cp, made).first;
    }
    // A page used in this frame stays: a draw list of this frame shows it.
    if (it->second.page >= 0) {
        Page& page = pages_[static_cast<size_t>(it->second.page)];
        page.lastUse = ++useCounter_;
        page.lastFrame = Time::frameCount();
    }
    return it->second;
}

int Font::NewPage() {
    Page p;
    // The image is allocated separately so that the atlas pointers held by glyphs stay valid when
    // pages_ grows and moves its elements.
    p.image = std::make_unique<Image>();
    p.image->width = p.image->height = kPageSize;
    p.image->coverage.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
    pages_.push_back(std::move(p));
    return static_cast<int>(pages_.size()) - 1;
}

// The page's glyphs are forgotten (they are made again when next asked for)
// and its pixels cleared.
void Font::EmptyPage(int index) {
    // Erasing returns the next iterator, which lets sizes be removed during the loop. References
    // that Glyph returned for entries on this page end here.
    for (auto size = sizes_.begin(); size != sizes_.end();) {
        std::erase_if(size->second, [index](const auto& g) { return g.second.page == index; });
        size = size->second.empty() ? sizes_.erase(size) : std::next(size);
    }
    Page& page = pages_[static_cast<size_t>(index)];
    std::fill(page.image->coverage.begin(), page.image->coverage.end(), 0);
    page.image->version++;
    page.shelves.clear();
    page.bottom = 0;
}

// The first shelf as tall as the glyph (and not much taller, so small
// glyphs do not waste a tall shelf) with room left; else a new shelf.
bool Font::PlaceOn(Page& page, int w, int h, int& x, int& y) {
    for (Shelf& shelf : page.shelves) {
        // A glyph 20 high accepts shelves from 20 to 27 high, since 20 + 20 / 4 + 2 is 27.
        if (shelf.height < h || shelf.height > h + h / 4 + 2 || shelf.cursorX + w > kPageSize) continue;
        x = shelf.cursorX, y = shelf.y;
        // The extra pixel leaves a clear column between neighbours; new shelves get a clear row in
        // the same way.
        shelf.cursorX += w + 1;
        return true;
    }
    if (page.bottom + h > kPageSize) return false;
    page.shelves.push_back({page.bottom, h, w + 1});
    x = 0, y = page.bottom;
    page.bottom += h + 1;
    return true;
}

bool Font::Place(int w, int h, int& page, int& x, int& y) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (PlaceOn(pages_[i], w, h, x, y)) return page = static_cast<int>(i), true;
    if (pages_.size() < kMaxPages) {
        page = NewPage();
        return PlaceOn(pages_[static_cast<size_t>(page)], w, h, x, y);
    }
    // Full: the least recently used page that nothing of this frame shows.
    const int64_t frame = Time::frameCount();
    // lastUse comes from a counter that rises with each use, so the smallest value marks the page
    // left unused longest.
    int oldest = -1;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].lastFrame != frame &&
            (oldest < 0 || pages_[i].lastUse < pages_[static_cast<size_t>(oldest)].lastUse))
            oldest = static_cast<int>(i);
    // When every page is in use this frame, the atlas grows past kMaxPages rather than overwrite
    // glyphs already handed out.
    page = oldest >= 0 ? (EmptyPage(oldest), oldest) : NewPage();
    return PlaceOn(pages_[static_cast<size_t>(page)], w, h, x, y);
}

GlyphBitmap Font::Rasterise(uint32_t cp, int pixelSize, int outline) {
    GlyphBitmap g;
    float scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(pixelSize));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    int gw = x1 - x0, gh = y1 - y0;
    // A glyph without pixels, such as a space, takes no atlas room. Glyph still caches the result,
    // so it is not measured again.
    if (gw <= 0 || gh <= 0) return g;
    // The margin holds the outline plus one clear pixel on each side: a 10 x 12 glyph with outline
    // 2 has pad 3 and becomes 16 x 18.
    int pad = outline + 1;
    int w = gw + 2 * pad, h = gh + 2 * pad;
    std::vector<uint8_t> cover(static_cast<size_t>(w) * h, 0);
    // Drawing starts pad rows down and pad columns in, with the padded width as the row stride, so
    // the margin stays zero.
    stbtt_MakeCodepointBitmap(&impl_->info, cover.data() + pad * w + pad, gw, gh, w, scale, scale,
                              static_cast<int>(cp));
    if (outline > 0) cover = GrowOutline(cover, w, h, outline);
    // Rows in cover keep their full width even when w is cut to the page size, so the copy below
    // needs the original stride. An oversized glyph loses its right and bottom edges.
    const int stride = w;
    w = std::min(w, kPageSize);
    h = std::min(h, kPageSize);
    int page = 0, px = 0, py = 0;
    if (!Place(w, h, page, px, py)) return g;  // cannot happen: an empty page holds any clamped glyph
    Image& img = *pages_[static_cast<size_t>(page)].image;
    for (int y = 0; y < h; ++y)
        std::copy_n(cover.begin() + static_cast<ptrdiff_t>(y) * stride, w,
                    img.coverage.begin() + static_cast<ptrdiff_t>(py + y) * kPageSize + px);
    img.version++;
    g.atlas = &img;
    g.page = page;
    g.width = w;
    g.height = h;
    // The box is relative to the glyph origin. Moving its corner out by pad keeps the letter in
    // place despite the margin: x0 = 1 with pad 3 gives -2.
    g.offsetX = x0 - pad;
    g.offsetY = y0 - pad;
    g.u0 = static_cast<float>(px) / kPageSize;
    g.v0 = static_cast<float>(py) / kPageSize;
    g.u1 = static_cast<float>(px + w) / kPageSize;
    g.v1 = static_cast<float>(py + h) / kPageSize;
    return g;
}

// Reads the lead byte for the sequence length, then adds six bits from each following byte. C3 A9
// starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra;
        uint32_t cp;
        if ((c >> 5) == 6)
            extra = 1, cp = c & 0x1F;
        else if ((c >> 4) == 14)
            extra = 2, cp = c & 0x0F;
        else if ((c >> 3) == 30)
            extra = 3, cp = c & 0x07;
        else
            extra = -1, cp = 0;
        // Stray continuation bytes fail here through extra = -1, and sequences cut off by the end
        // of the string fail the length test.
        bool ok = extra > 0 && i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is skipped, so decoding resumes at the next possible lead byte. A cut-off
        // E2 82 therefore yields two replacement characters.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Picks the shortest form by range, so 0xE9 becomes C3 A9. Replacement characters from decoding
// are written as three bytes, so malformed input does not come back unchanged.
std::string EncodeUtf8(const std::vector<uint32_t>& cps) {
    std::string out;
    for (uint32_t cp : cps) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace engine
