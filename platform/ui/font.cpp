#include "platform/ui/font.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include <stb_truetype.h>

#include "platform/core/time.h"
#include "platform/ui/glyph_outline.h"

namespace engine {

extern const uint8_t kDejaVuSansBold[];
extern const size_t kDejaVuSansBoldSize;

namespace {
constexpr int kPageSize = 512;
constexpr size_t kMaxSizes = 32;  // pixel sizes kept before the least recently used goes
}  // namespace

struct Font::Impl {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

Font& Font::Default() {
    static Font font(kDejaVuSansBold, kDejaVuSansBoldSize);
    return font;
}

Font::Font(const uint8_t* data, size_t) : impl_(std::make_unique<Impl>()) {
    if (!stbtt_InitFont(&impl_->info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        throw std::runtime_error("the embedded font does not load");
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
}

Font::~Font() = default;

float Font::Ascent(float px) const { return impl_->ascent * stbtt_ScaleForPixelHeight(&impl_->info, px); }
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
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 8) | static_cast<uint64_t>(outline);
    auto found = sizes_.find(key);
    if (found == sizes_.end()) {
        Evict();
        found = sizes_.emplace(key, Size{}).first;
    }
    Size& size = found->second;
    size.lastUse = ++useCounter_;
    size.lastFrame = Time::frameCount();
    auto it = size.glyphs.find(cp);
    if (it == size.glyphs.end()) it = size.glyphs.emplace(cp, Rasterise(cp, pixelSize, outline, size)).first;
    return it->second;
}

void Font::Evict() {
    // A size used in this frame stays: its atlas may already be in a draw list.
    int64_t frame = Time::frameCount();
    while (sizes_.size() >= kMaxSizes) {
        auto oldest = sizes_.end();
        for (auto it = sizes_.begin(); it != sizes_.end(); ++it)
            if (it->second.lastFrame != frame && (oldest == sizes_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == sizes_.end()) return;
        sizes_.erase(oldest);
    }
}

GlyphBitmap Font::Rasterise(uint32_t cp, int pixelSize, int outline, Size& size) {
    GlyphBitmap g;
    float scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(pixelSize));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    int gw = x1 - x0, gh = y1 - y0;
    if (gw <= 0 || gh <= 0) return g;
    int pad = outline + 1;
    int w = gw + 2 * pad, h = gh + 2 * pad;
    std::vector<uint8_t> cover(static_cast<size_t>(w) * h, 0);
    stbtt_MakeCodepointBitmap(&impl_->info, cover.data() + pad * w + pad, gw, gh, w, scale, scale,
                              static_cast<int>(cp));
    if (outline > 0) cover = GrowOutline(cover, w, h, outline);
    w = std::min(w, kPageSize);
    h = std::min(h, kPageSize);
    // Shelf packing into the size's pages.
    if (size.pages.empty() || size.pages.back().cursorX + w > kPageSize) {
        if (!size.pages.empty()) {
            Page& p = size.pages.back();
            p.cursorX = 0;
            p.cursorY += p.rowHeight + 1;
            p.rowHeight = 0;
        }
    }
    if (size.pages.empty() || size.pages.back().cursorY + h > kPageSize) {
        Page p;
        p.image = std::make_unique<Image>();
        p.image->width = p.image->height = kPageSize;
        p.image->rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        for (size_t i = 0; i < p.image->rgba.size(); i += 4) p.image->rgba[i] = p.image->rgba[i + 1] = p.image->rgba[i + 2] = 255;
        size.pages.push_back(std::move(p));
    }
    Page& page = size.pages.back();
    Image& img = *page.image;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba[((page.cursorY + y) * kPageSize + page.cursorX + x) * 4 + 3] = cover[y * (gw + 2 * pad) + x];
    img.version++;
    g.atlas = &img;
    g.width = w;
    g.height = h;
    g.offsetX = x0 - pad;
    g.offsetY = y0 - pad;
    g.u0 = static_cast<float>(page.cursorX) / kPageSize;
    g.v0 = static_cast<float>(page.cursorY) / kPageSize;
    g.u1 = static_cast<float>(page.cursorX + w) / kPageSize;
    g.v1 = static_cast<float>(page.cursorY + h) / kPageSize;
    page.cursorX += w + 1;
    page.rowHeight = std::max(page.rowHeight, h);
    return g;
}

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
        if ((c >> 5) == 6) extra = 1, cp = c & 0x1F;
        else if ((c >> 4) == 14) extra = 2, cp = c & 0x0F;
        else if ((c >> 3) == 30) extra = 3, cp = c & 0x07;
        else extra = -1, cp = 0;
        bool ok = extra > 0 && i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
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
