/*
 * Draws the topmost open service screen over the game and decides which pointer samples belong to
 * it. The services hold the state: Open asks them which screen is up, and drawing and input both
 * go by its answer, so no copy can go stale. BuildOverlay turns the screen's Texts and its
 * LayoutFor rectangles into quads, while HandlePointer tests taps against the same layout, so the
 * button answers exactly where it is drawn. When built on a UIModule, the object wraps the
 * module's pointer source and passes on just the samples HandlePointer declines.
 */
#include "platform/ui/service_overlays.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/screen.h"
#include "platform/sdk/advertising.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/review.h"
#include "platform/ui/font.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_module.h"

namespace engine {

namespace {

// Sizes are reference units of a 1080-wide screen, scaled to the window's
// width like the game's canvases.
float UnitsToPixels(int w) { return static_cast<float>(w) / 1080.0f; }

// Both rectangles are in window pixels with y growing upwards, so y is the bottom edge and yMax
// the top.
struct Layout {
    Rect panel;   // empty for the video, which fills the screen
    Rect button;  // empty when there is none
};

// The one source of positions for drawing and hit testing; a button moved elsewhere would be drawn
// apart from where it answers. On a 1080 by 1920 window u is 1, so the consent panel spans x 80 to
// 1000 and y 640 to 1280, and its button, centred 150 above the panel's bottom, starts at (280,
// 715).
Layout LayoutFor(ServiceScreen s, int w, int h) {
    const float u = UnitsToPixels(w), cx = w * 0.5f;
    auto centred = [](float x, float y, float width, float height) {
        return Rect{x - width / 2, y - height / 2, width, height};
    };
    switch (s) {
        case ServiceScreen::Consent:
        case ServiceScreen::Privacy: {
            Rect panel = centred(cx, h * 0.5f, 920 * u, 640 * u);
            return {panel, centred(cx, panel.y + 150 * u, 520 * u, 150 * u)};
        }
        case ServiceScreen::Review: {
            Rect panel = centred(cx, h * 0.42f, 900 * u, 540 * u);
            return {panel, centred(cx, panel.y + 125 * u, 480 * u, 140 * u)};
        }
        case ServiceScreen::Video:  // the close button in the top right corner
            // Offsets reach the button's lower left corner: 300 less the 260 width leaves 40 units
            // at the right edge, and 170 less the 120 height leaves 50 at the top.
            return {{}, Rect{w - 300 * u, h - 170 * u, 260 * u, 120 * u}};
        default:
            return {};
    }
}

// Rounds up, so 4.2 seconds left reads 5 and 0 appears only once the time is practically over. The
// small subtraction keeps float noise such as 5.0004 from showing as 6.
int SecondsShown() { return static_cast<int>(std::ceil(std::max(0.0f, Advertising::secondsLeft()) - 1e-3f)); }

// Falls back to asterisks when the font cannot draw the star.
std::string Stars() { return Font::Default().HasGlyph(0x2605) ? "\u2605\u2605\u2605\u2605\u2605" : "* * * * *"; }

// One line of text centred on a point, glyphs on whole pixels.
void DrawLine(UIMesh& mesh, const std::string& text, float pixelSize, Vector2 centre, Color color) {
    Font& font = Font::Default();
    // The size is rounded once and used for metrics and bitmaps alike, so spacing matches the
    // glyphs drawn; tiny windows still get one pixel.
    const int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const std::vector<uint32_t> cps = DecodeUtf8(text);
    // Must add up the same advances and kerning as the drawing loop below, or the line would sit
    // off centre.
    float width = 0;
    for (size_t i = 0; i < cps.size(); ++i)
        width += font.Advance(cps[i], static_cast<float>(px)) +
                 (i > 0 ? font.Kerning(cps[i - 1], cps[i], static_cast<float>(px)) : 0);
    const float ascent = font.Ascent(static_cast<float>(px)), descent = font.Descent(static_cast<float>(px));
    float x = std::round(centre.x - width / 2);
    // Half the line's height above the centre is its top, and the baseline lies one ascent below
    // that. With ascent 40, descent 10 and centre 100, the top is 125 and the baseline 85.
    const float baseline = std::round(centre.y + (ascent + descent) / 2 - ascent);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (i > 0) x += font.Kerning(cps[i - 1], cps[i], static_cast<float>(px));
        const GlyphBitmap& g = font.Glyph(cps[i], px);
        // Blanks have no bitmap but still move the pen. The glyph's vertical offset counts down
        // from the baseline to the bitmap's top, so taking off the height too gives the quad's
        // bottom edge.
        if (g.width > 0)
            mesh.AddPixelQuad({x + g.offsetX, baseline - g.offsetY - g.height, static_cast<float>(g.width),
                               static_cast<float>(g.height)},
                              g.width, g.height, {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, g.atlas, color);
        x += font.Advance(cps[i], static_cast<float>(px));
    }
}

// A sliced picture (panel, button) stretched over a rectangle, its corners kept.
void DrawSliced(UIMesh& mesh, const Sprite& sprite, const Rect& r, float unitsToPixels, Color color) {
    const Image* image = sprite.ImageAt(unitsToPixels);
    const SpriteBorder& b = sprite.border();
    const float sw = sprite.width(), sh = sprite.height();
    // Shrinks all corners by one factor when opposite borders would overlap, and never enlarges
    // them. Borders of 40 and 40 pixels in a 60 pixel width give 0.75, so each corner takes 30.
    // The floor of 1 avoids dividing by zero for a picture without borders.
    const float k = std::min({1.0f, r.width / std::max(1.0f, (b.left + b.right) * unitsToPixels),
                              r.height / std::max(1.0f, (b.bottom + b.top) * unitsToPixels)});
    const float xs[4] = {r.x, r.x + b.left * unitsToPixels * k, r.xMax() - b.right * unitsToPixels * k, r.xMax()};
    const float ys[4] = {r.y, r.y + b.bottom * unitsToPixels * k, r.yMax() - b.top * unitsToPixels * k, r.yMax()};
    const float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
    const float vs[4] = {1, 1 - b.bottom / sh, b.top / sh, 0};  // v = 0 at the picture's top
    // Nine cells between the four cuts on each axis. Since y rises while v falls, a cell's picture
    // part starts at vs[j + 1], which keeps its height positive.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            mesh.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, image, color);
}

// The sliced picture when there is one, else a plain rectangle of the colour.
void DrawSlicedOrPlain(UIMesh& mesh, const Sprite* sprite, const Rect& r, float unitsToPixels, Color color) {
    if (sprite)
        DrawSliced(mesh, *sprite, r, unitsToPixels, color);
    else
        mesh.AddQuad(r, {0, 0, 1, 1}, nullptr, color);
}

// A ring from 12 o'clock clockwise over `fraction` of the turn.
void DrawRing(UIMesh& mesh, Vector2 c, float outer, float inner, float fraction, Color color) {
    // A full ring gets 96 segments and a quarter 24, so the curve looks equally smooth at any
    // fraction. At zero the single step has no area.
    const int steps = std::max(1, static_cast<int>(std::ceil(96 * fraction)));
    auto at = [&](float t, float radius) {
        // Angles start at the top and decrease, which is clockwise with y up: a quarter fraction
        // ends at angle 0, the 3 o'clock point.
        float a = Mathf::PI / 2 - 2 * Mathf::PI * fraction * t;
        return Vector2{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius};
    };
    for (int i = 0; i < steps; ++i) {
        float t0 = static_cast<float>(i) / steps, t1 = static_cast<float>(i + 1) / steps;
        Vector2 a = at(t0, outer), b = at(t1, outer), d = at(t0, inner), e = at(t1, inner);
        // Each segment is a four-sided piece between the outer edge a-b and the inner edge d-e,
        // split along a-e.
        mesh.AddTriangle(a, b, e, {}, {}, {}, nullptr, color);
        mesh.AddTriangle(a, e, d, {}, {}, {}, nullptr, color);
    }
}

void DrawVideo(UIMesh& mesh, const ServiceOverlayLook& look, int w, int h) {
    const float u = UnitsToPixels(w);
    const Vector2 centre{w * 0.5f, h * 0.5f};
    mesh.AddQuad({0, 0, static_cast<float>(w), static_cast<float>(h)}, {0, 0, 1, 1}, nullptr,
                 Color::Bytes(34, 18, 32, 245));
    // The lines are picked by position, so this order must stay in step with Texts; the button's
    // label is the last one.
    const std::vector<std::string> texts = ServiceOverlays::Texts(ServiceScreen::Video);
    DrawLine(mesh, texts[0], 84 * u, {centre.x, h * 0.5f + 330 * u}, Color::white());
    // The share of the countdown still to run, so the ring shrinks as time passes.
    const float fraction =
        std::clamp(Advertising::secondsLeft() / static_cast<float>(Advertising::kOverlaySeconds), 0.0f, 1.0f);
    // The faint full ring goes first as a track; the remaining time is drawn over it.
    DrawRing(mesh, centre, 170 * u, 140 * u, 1, Color(1, 1, 1, 0.15f));
    DrawRing(mesh, centre, 170 * u, 140 * u, fraction, look.accent);
    DrawLine(mesh, texts[1], 130 * u, centre, Color::white());
    DrawLine(mesh, texts[2], 48 * u, {centre.x, h * 0.5f - 300 * u}, look.accentLight);
    DrawLine(mesh, texts[3], 36 * u, {centre.x, h * 0.5f - 390 * u}, Color(1, 1, 1, 0.6f));
    const Rect close = LayoutFor(ServiceScreen::Video, w, h).button;
    // The accent is used just for a plain rectangle; a picture is drawn with white.
    DrawSlicedOrPlain(mesh, look.button.get(), close, u, look.button ? Color::white() : look.accent);
    DrawLine(mesh, texts.back(), 48 * u, close.center() + Vector2{0, 5 * u}, Color::white());
}

void DrawPanelScreen(UIMesh& mesh, const ServiceOverlayLook& look, ServiceScreen s, int w, int h, bool buttonPressed) {
    const float u = UnitsToPixels(w);
    const Layout l = LayoutFor(s, w, h);
    const std::vector<std::string> texts = ServiceOverlays::Texts(s);
    // The dimming comes before the panel so that it covers the game and not the panel.
    mesh.AddQuad({0, 0, static_cast<float>(w), static_cast<float>(h)}, {0, 0, 1, 1}, nullptr,
                 Color(0, 0, 0, s == ServiceScreen::Review ? 0.35f : 0.55f));
    DrawSlicedOrPlain(mesh, look.panel.get(), l.panel, u, Color::white());
    const float cx = l.panel.center().x, top = l.panel.yMax();
    DrawLine(mesh, texts[0], 64 * u, {cx, top - 120 * u}, look.text);
    // The review prompt has three texts, so its index 2 is already the button's label; the consent
    // and privacy screens have four, with two body lines.
    if (s == ServiceScreen::Review) {
        DrawLine(mesh, texts[1], 84 * u, {cx, top - 250 * u}, look.highlight);
    } else {
        DrawLine(mesh, texts[1], 42 * u, {cx, top - 250 * u}, look.text);
        DrawLine(mesh, texts[2], 42 * u, {cx, top - 310 * u}, look.text);
    }
    Color tint = buttonPressed ? Color::Bytes(200, 200, 200) : Color::white();
    DrawSlicedOrPlain(mesh, look.button.get(), l.button, u, look.button ? tint : look.accent);
    DrawLine(mesh, texts.back(), 56 * u, l.button.center() + Vector2{0, 6 * u}, Color::white());
}

}  // namespace

ServiceOverlays::ServiceOverlays(UIModule& ui, ServiceOverlayLook look)
    : look_(std::move(look)), ui_(&ui), previousSource_(ui.pointerSource) {
    // The lambda holds this object's address, so the object must stay where it is for as long as
    // the source is installed.
    ui.pointerSource = [this] {
        std::vector<PointerSample> samples = previousSource_ ? previousSource_() : std::vector<PointerSample>{};
        std::vector<PointerSample> toGame;
        // Samples go through in order because HandlePointer tracks presses from one to the next;
        // skipping some would leave its state behind.
        for (const PointerSample& s : samples)
            if (!HandlePointer(s, Screen::width(), Screen::height())) toGame.push_back(s);
        return toGame;
    };
}

ServiceOverlays::~ServiceOverlays() {
    // Writes to the module, which must therefore still be alive. A source installed over this one
    // later is replaced too, so nested wrappers have to be taken down in reverse order.
    if (ui_) ui_->pointerSource = std::move(previousSource_);
}

ServiceScreen ServiceOverlays::Open() {
    if (Advertising::showing()) return ServiceScreen::Video;
    if (Consent::screen() == ConsentScreen::Prompt) return ServiceScreen::Privacy;
    if (Consent::screen() == ConsentScreen::Consent) return ServiceScreen::Consent;
    if (ReviewManager::promptShowing()) return ServiceScreen::Review;
    return ServiceScreen::None;
}

// The first text is the title and the last the button's label, which the drawing code relies on;
// no screen gives an empty list.
std::vector<std::string> ServiceOverlays::Texts(ServiceScreen s) {
    switch (s) {
        case ServiceScreen::Video: {
            const std::string n = std::to_string(SecondsShown());
            return {Advertising::kOverlayTitle, n, "Your reward in " + n + " s", Advertising::kOverlayNote, "Close"};
        }
        case ServiceScreen::Consent:
            return {"Your privacy", "We use data to show videos", "and to make the game better.", "OK"};
        case ServiceScreen::Privacy:
            return {"Privacy settings", "Your choices are kept", "on this device only.", "Close"};
        case ServiceScreen::Review:
            return {ReviewManager::kPromptText, Stars(), "Close"};
        case ServiceScreen::None:
            break;
    }
    return {};
}

std::optional<Rect> ServiceOverlays::CloseButton(ServiceScreen s, int w, int h) {
    Layout l = LayoutFor(s, w, h);
    // A width of zero means no button: the layout for no screen is empty, and a window of zero
    // width scales the others to nothing.
    if (l.button.width <= 0) return std::nullopt;
    return l.button;
}

void ServiceOverlays::BuildOverlay(DrawList2D& out, int w, int h) {
    const ServiceScreen s = Open();
    if (s == ServiceScreen::None || w <= 0 || h <= 0) return;
    UIMesh mesh(out);
    if (s == ServiceScreen::Video)
        DrawVideo(mesh, look_, w, h);
    else
        DrawPanelScreen(mesh, look_, s, w, h, pressOnButton_);
}

// Keeps two pieces of state between samples: the presses that belong to the game, and whether the
// current press began on the close button.
bool ServiceOverlays::HandlePointer(const PointerSample& p, int w, int h) {
    const ServiceScreen s = Open();
    auto before = std::find(pressesBeforeOpen_.begin(), pressesBeforeOpen_.end(), p.pointerId);
    if (s == ServiceScreen::None) {
        // A screen can close in mid-press, and the next one must not open with its button already
        // held.
        pressOnButton_ = false;
        // Remember presses the game owns, so a screen opening under a finger
        // does not swallow its release.
        if (p.down && before == pressesBeforeOpen_.end()) pressesBeforeOpen_.push_back(p.pointerId);
        if (p.up && before != pressesBeforeOpen_.end()) pressesBeforeOpen_.erase(before);
        return false;
    }
    // A finger that went down before the screen opened keeps feeding the game its moves and its
    // release, so the game is not left with a button stuck down. After the release the id is
    // forgotten.
    if (before != pressesBeforeOpen_.end() && !p.down) {
        if (p.up) pressesBeforeOpen_.erase(before);
        return false;
    }
    // A new press under a remembered id means its release was never seen here; the entry is
    // dropped and the press belongs to the screen.
    if (before != pressesBeforeOpen_.end()) pressesBeforeOpen_.erase(before);
    const std::optional<Rect> button = CloseButton(s, w, h);
    const bool inside = button && button->Contains(p.position);
    if (p.down) pressOnButton_ = inside;
    if (p.up) {
        // Closing needs both the press and the release on the button. Sliding off and letting go
        // cancels, while sliding off and back still closes, since moves leave the flag alone.
        if (pressOnButton_ && inside) {
            if (s == ServiceScreen::Video)
                Advertising::CloseVideo();
            else if (s == ServiceScreen::Review)
                ReviewManager::ClosePrompt();
            else
                Consent::Close();
        }
        pressOnButton_ = false;
    }
    // Consumed even away from the button, so nothing under the screen reacts.
    return true;
}

}  // namespace engine
