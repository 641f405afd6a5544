/*
 * Lays out UTF-8 text in a rectangle and turns it into glyph quads. Place does the shared work in
 * whole-pixel font sizes: it breaks lines, aligns them and finds the caret. Populate and
 * LayoutGlyphs choose the pixel size, call Place and scale its result back to reference units, so
 * what LayoutGlyphs reports matches what is drawn. preferredWidth measures separately, without
 * wrapping.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Both helpers rely on TextAnchor listing three rows of three: MiddleRight is 5, giving column 2
// and row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

struct Line {
    size_t begin, end;  // code point range, end exclusive
    float width;        // pixels
};

}  // namespace

std::vector<Text::Placed> Text::Place(const Rect& rect, float px, float unitsPerPixel, float& caretX,
                                      float& caretBaseline) const {
    Font& font = Font::Default();
    std::vector<uint32_t> cps = DecodeUtf8(text);
    float maxWidth = rect.width / unitsPerPixel;
    // Break into lines: at newlines always, at spaces when a word would cross the edge.
    std::vector<Line> lines;
    size_t begin = 0;
    float width = 0;
    // SIZE_MAX means the current line has no space to break at.
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        uint32_t cp = cps[i];
        if (cp == '\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        float adv = font.Advance(cp, px) + (i > begin ? font.Kerning(cps[i - 1], cp, px) : 0);
        // Spaces may hang over the edge, and half a pixel of slack absorbs rounding. Requiring i >
        // begin leaves at least one character on each line, however narrow the rectangle.
        if (wrap && width + adv > maxWidth + 0.5f && i > begin && cp != ' ') {
            if (lastSpace != SIZE_MAX) {
                lines.push_back({begin, lastSpace, widthAtSpace});
                // The space itself is dropped, and the part of the word already passed is measured
                // again as the new line's start. If "ab cd" overflows at d, the first line is "ab"
                // and the width restarts with c.
                begin = lastSpace + 1;
                width = 0;
                for (size_t k = begin; k < i; ++k)
                    width += font.Advance(cps[k], px) + (k > begin ? font.Kerning(cps[k - 1], cps[k], px) : 0);
                adv = font.Advance(cp, px) + (i > begin ? font.Kerning(cps[i - 1], cp, px) : 0);
            } else {
                // A word wider than the whole line is cut before the character that overflows.
                lines.push_back({begin, i, width});
                begin = i;
                width = 0;
                adv = font.Advance(cp, px);
            }
            lastSpace = SIZE_MAX;
        }
        if (cp == ' ') {
            lastSpace = i;
            // Taken before the space is added, so a trailing blank does not shift centred or
            // right-aligned lines.
            widthAtSpace = width;
        }
        width += adv;
    }
    // Runs even for empty text, so there is at least one line for the caret and the line count
    // minus one cannot wrap around.
    lines.push_back({begin, cps.size(), width});

    float ascent = font.Ascent(px), descent = font.Descent(px);
    float lineHeight = font.LineHeight(px) * lineSpacing;
    float blockHeight = ascent + descent + lineHeight * static_cast<float>(lines.size() - 1);
    float rectH = rect.height / unitsPerPixel, rectW = maxWidth;
    // Height of the block's top above the rectangle's bottom. For a block of 40 in a height of 100
    // it is 100 for upper, 70 for middle and 40 for lower rows.
    float top = Row(alignment) == 0 ? rectH : Row(alignment) == 1 ? (rectH + blockHeight) / 2 : blockHeight;
    std::vector<Placed> out;
    caretX = 0;
    caretBaseline = top - ascent;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = Column(alignment) == 0 ? 0 : Column(alignment) == 1 ? (rectW - line.width) / 2 : rectW - line.width;
        // Whole pixels keep the glyphs on the pixel grid.
        x = std::round(x);
        float baseline = std::round(top - ascent - lineHeight * static_cast<float>(l));
        for (size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) x += font.Kerning(cps[i - 1], cps[i], px);
            if (static_cast<int>(i) == caretIndex) {
                caretX = x;
                caretBaseline = baseline;
            }
            out.push_back({cps[i], static_cast<int>(i), x, baseline});
            x += font.Advance(cps[i], px);
        }
        // Handles a caret after a line's last glyph. In "ab\ncd" index 2 lands at the end of the
        // first line, while 3 is found before c. An index past the end stays on the last line.
        if (caretIndex >= static_cast<int>(line.end) && (l + 1 == lines.size() || caretIndex < static_cast<int>(lines[l + 1].begin))) {
            caretX = x;
            caretBaseline = baseline;
        }
    }
    return out;
}

std::vector<Text::PlacedGlyph> Text::LayoutGlyphs(float pixelScale) const {
    const RectTransform* rt = rectTransform();
    Rect rect = rt ? rt->rect() : Rect{};
    int px = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    // Uses the rounded size, so the text keeps its reference size: 48 units at scale 0.7 become 34
    // pixels of about 1.41 units each.
    float unitsPerPixel = fontSize / static_cast<float>(px);
    float cx, cb;
    std::vector<PlacedGlyph> out;
    for (const Placed& p : Place(rect, static_cast<float>(px), unitsPerPixel, cx, cb)) {
        const GlyphBitmap& g = Font::Default().Glyph(p.codepoint, px);
        Rect r{};
        // Blanks stay in the result with an empty rectangle, so their indices are still reported.
        if (g.width > 0)
            r = {rect.x + (p.penX + g.offsetX) * unitsPerPixel, rect.y + (p.baseline - g.offsetY - g.height) * unitsPerPixel,
                 g.width * unitsPerPixel, g.height * unitsPerPixel};
        out.push_back({p.codepoint, p.index, r});
    }
    return out;
}

float Text::preferredWidth() const {
    Font& font = Font::Default();
    std::vector<uint32_t> cps = DecodeUtf8(text);
    float w = 0, best = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == '\n') {
            // Only newlines end a line here; the widest one counts, and the last is compared after
            // the loop.
            best = std::max(best, w);
            w = 0;
            continue;
        }
        w += font.Advance(cps[i], fontSize) + (i > 0 ? font.Kerning(cps[i - 1], cps[i], fontSize) : 0);
    }
    return std::max(best, w) + 2 * outlineWidth;
}

void Text::Populate(UIMesh& mesh, const RectTransform& rt) {
    Color c = shownColor();
    if (c.a <= 0 || fontSize <= 0) return;
    Rect rect = rt.rect();
    int px = std::max(1, static_cast<int>(std::lround(fontSize * mesh.transform().pixelScale())));
    float unitsPerPixel = fontSize / static_cast<float>(px);
    float caretX, caretBaseline;
    std::vector<Placed> placed = Place(rect, static_cast<float>(px), unitsPerPixel, caretX, caretBaseline);
    Font& font = Font::Default();
    // A requested outline gets at least one pixel, so it does not vanish in small windows.
    int outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth / unitsPerPixel))) : 0;
    auto draw = [&](int outline, Vector2 offsetUnits, Color color) {
        for (const Placed& p : placed) {
            const GlyphBitmap& g = font.Glyph(p.codepoint, px, outline);
            if (g.width == 0) continue;
            Rect r{rect.x + offsetUnits.x + (p.penX + g.offsetX) * unitsPerPixel,
                   rect.y + offsetUnits.y + (p.baseline - g.offsetY - g.height) * unitsPerPixel, g.width * unitsPerPixel,
                   g.height * unitsPerPixel};
            mesh.AddPixelQuad(r, g.width, g.height, {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, g.atlas, color);
        }
    };
    // Shadow, outline and caret take on the text's own alpha, so the whole label fades together.
    auto faded = [&](Color k) { return Color(k.r, k.g, k.b, k.a * c.a); };
    // Painted back to front: shadow, rim, then the letters. The shadow uses the outlined glyphs so
    // that it has the shape of the rimmed text.
    if (shadowOffset.x != 0 || shadowOffset.y != 0) draw(outlinePx, shadowOffset, faded(shadowColor));
    if (outlinePx > 0) draw(outlinePx, {0, 0}, faded(outlineColor));
    draw(0, {0, 0}, c);
    if (caretIndex >= 0) {
        // Scales with the font but stays at least two pixels wide; at size 48 it is 3.36 units.
        float w = std::max(2.0f * unitsPerPixel, fontSize * 0.07f);
        float h = (font.Ascent(px) + font.Descent(px)) * unitsPerPixel;
        // Centred on the pen position, reaching from the descent below the baseline up to the
        // ascent.
        Rect r{rect.x + caretX * unitsPerPixel - w / 2, rect.y + (caretBaseline - font.Descent(px)) * unitsPerPixel, w, h};
        mesh.AddQuad(r, {0, 0, 1, 1}, nullptr, faded(caretColor));
    }
}

}  // namespace engine
