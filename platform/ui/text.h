// A text widget: UTF-8 text in the embedded bold font, laid out inside its
// rectangle (wrapping at spaces, or on one line), aligned, with an optional
// outline and drop shadow. Glyphs are rasterised at the pixel size they are
// shown at, so text stays sharp at any window size. Labels do not take
// pointers unless asked (raycastTarget starts false).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48;  // reference units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;     // false: each line runs on past the rectangle
    float lineSpacing = 1;
    // The dark rim that keeps white text readable over the bright world.
    float outlineWidth = 0;  // reference units; 0 for none
    Color outlineColor = Color::Bytes(60, 30, 50);
    Vector2 shadowOffset{0, 0};  // reference units, y up; zero for none
    Color shadowColor = Color(0, 0, 0, 0.35f);
    // An input field's caret, drawn before the code point at this index (−1: none).
    int caretIndex = -1;
    Color caretColor = Color::Bytes(60, 30, 50);

    void SetText(std::string t) { text = std::move(t); }

    // One placed glyph: where it lands (local units) and what it shows.
    struct PlacedGlyph {
        uint32_t codepoint;
        int index;  // in the text's code points
        Rect rect;  // empty for blanks
    };
    // The layout at a given screen scale (pixels per reference unit).
    std::vector<PlacedGlyph> LayoutGlyphs(float pixelScale) const;
    // Width of the text on one line, in reference units.
    float preferredWidth() const;

    void Populate(UIMesh& mesh, const RectTransform& rt) override;

private:
    struct Placed {
        uint32_t codepoint;
        int index;
        float penX, baseline;  // pixels, from the rectangle's left and bottom, y up
    };
    std::vector<Placed> Place(const Rect& rect, float px, float unitsPerPixel, float& caretX, float& caretBaseline) const;
};

}  // namespace engine
