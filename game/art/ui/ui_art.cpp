/*
 * Paints the UI's pictures from simple shapes, in design units with y running down. Within a
 * painter each fill covers the ones before it, so shadows and outlines come first and highlights
 * last. Most functions hold their sprite in a local static that is built on the first call and
 * handed out again on later ones; the flags share one static list, filled in one go. Small helpers
 * give the buttons, icons and badges their common build, and ServiceScreens gathers some of the
 * sprites and colours into one look.
 */
#include "game/art/ui/ui_art.h"

#include <cmath>
#include <vector>

#include "platform/core/mathf.h"

namespace engine::UIArt {

namespace S = Shapes;

namespace {

using V = Vector2;

// Scales the colour channels and leaves alpha alone. For kPink and 0.75 this gives (0.75, 0.27,
// 0.45), the lip of the pink button.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Fixes the 128-unit square that the coordinates in the icon painters below rely on.
SpritePtr Icon(Sprite::Painter p) { return Sprite::Painted(128, 128, std::move(p)); }

// A shape with a dark rim, the look of every icon.
void Outlined(Raster& r, const Shape& s, Color fill, float rim = 4) {
    // The grown plum shape has to go down first: the fill then covers all but a band `rim` units
    // wide. A slightly see-through fill, like the veil's, lets a little plum show through.
    r.Fill(S::Inflate(s, rim), kPlum);
    r.Fill(s, fill);
}

// The painter captures its colours by value, so it does not depend on this call's arguments
// staying alive. The round ends reach 4 + 56 = 60 units in from each side, inside the 64-unit
// slice border, so stretching the button sideways leaves them undistorted.
SpritePtr MakeButton(Color top, Color bottom, Color lip) {
    return Sprite::Painted(
        160, 160,
        [=](Raster& r) {
            r.Fill(S::RoundedBox({4, 14}, {156, 156}, 56), Color(0, 0, 0, 0.18f));  // soft drop
            // The lip ends at 150 and the face at 138, so 12 units of lip show below the face and
            // make the button look raised.
            r.Fill(S::RoundedBox({4, 12}, {156, 150}, 56), lip);
            r.FillVertical(S::RoundedBox({4, 4}, {156, 138}, 56), top, bottom, 4, 138);
            // The radius of 15 is half the strip's height of 30, which gives it fully round ends.
            r.Fill(S::RoundedBox({24, 14}, {136, 44}, 15), Color(1, 1, 1, 0.35f));  // gloss
        },
        {64, 64, 64, 64});
}

}  // namespace

// Both boxes meet the 48-unit slice border at the sides: 2 + 46 for the pink one and 8 + 40 for
// the white one. Change a radius or an inset and the border has to follow, or the corners stretch.
SpritePtr RoundedPanel() {
    static SpritePtr s = Sprite::Painted(
        128, 128,
        [](Raster& r) {
            r.Fill(S::RoundedBox({2, 6}, {126, 126}, 46), Color(0, 0, 0, 0.12f));
            r.Fill(S::RoundedBox({2, 2}, {126, 122}, 46), kLightPink);
            r.Fill(S::RoundedBox({8, 8}, {120, 116}, 40), Color::white());
        },
        {48, 48, 48, 48});
    return s;
}

SpritePtr PinkButton() {
    static SpritePtr s = MakeButton(Color(1.0f, 0.50f, 0.70f), kPink, Darker(kPink, 0.75f));
    return s;
}

SpritePtr WhiteButton() {
    static SpritePtr s = MakeButton(Color::white(), Color(0.97f, 0.93f, 0.95f), kPink);
    return s;
}

SpritePtr Circle() {
    // A radius of 31 in a 64-unit square leaves one unit free all round, so the smooth edge is not
    // cut off.
    static SpritePtr s = Sprite::Painted(64, 64, [](Raster& r) { r.Fill(S::Circle({32, 32}, 31), Color::white()); });
    return s;
}

SpritePtr Bar() {
    // The borders take 28 units from each side, which leaves the middle 8 to stretch; the corners
    // end at 1 + 24 = 25, within the border.
    static SpritePtr s = Sprite::Painted(
        64, 64, [](Raster& r) { r.Fill(S::RoundedBox({1, 1}, {63, 63}, 24), Color::white()); }, {28, 28, 28, 28});
    return s;
}

SpritePtr Veil() {
    static SpritePtr s = Icon([](Raster& r) {
        // Dome and flared hem are joined into one shape before outlining, so no plum line runs
        // across where they meet.
        Shape veil = S::Union(S::Ellipse({64, 70}, {40, 50}), S::Polygon({{28, 70}, {100, 70}, {112, 118}, {16, 118}}));
        Outlined(r, veil, Color(1, 1, 1, 0.95f));
        r.Fill(S::Ellipse({64, 56}, {24, 30}), Color(0.92f, 0.94f, 1.0f));
        Outlined(r, S::Ellipse({64, 24}, {26, 12}), kGold, 3);  // the comb
        r.Fill(S::Circle({52, 22}, 4), kPink);
        r.Fill(S::Circle({76, 22}, 4), kPink);
    });
    return s;
}

SpritePtr Dress() {
    static SpritePtr s = Icon([](Raster& r) {
        Shape bodice = S::Polygon({{46, 20}, {82, 20}, {78, 58}, {50, 58}});
        Shape skirt = S::Polygon({{50, 56}, {78, 56}, {114, 118}, {14, 118}});
        // Bodice and skirt overlap between 56 and 58, so the union has no gap at the waist. The
        // two segments are the shoulder straps, added before outlining so that one rim runs round
        // everything.
        Shape dress = S::Union(S::Union(bodice, skirt), S::Segment({46, 20}, {54, 8}, 4));
        dress = S::Union(dress, S::Segment({82, 20}, {74, 8}, 4));
        Outlined(r, dress, Color::white());
        r.Fill(S::RoundedBox({48, 52}, {80, 62}, 4), kPink);  // the sash
        r.Fill(S::Segment({40, 110}, {56, 70}, 2), Color(0.9f, 0.88f, 0.95f));
        r.Fill(S::Segment({88, 110}, {72, 70}, 2), Color(0.9f, 0.88f, 0.95f));
    });
    return s;
}

SpritePtr Bouquet() {
    static SpritePtr s = Icon([](Raster& r) {
        Outlined(r, S::Polygon({{50, 70}, {78, 70}, {70, 120}, {58, 120}}), Color(0.45f, 0.75f, 0.35f));
        r.Fill(S::RoundedBox({50, 84}, {78, 96}, 4), kPink);  // the ribbon
        const V blooms[] = {{40, 52}, {64, 40}, {88, 52}, {52, 30}, {76, 28}, {64, 60}};
        const Color colours[] = {kPink, Color::white(), kLightPink, Color::white(), kPink, kLightPink};
        // Blooms are painted in list order, so the last one, at the centre, lies on top. The count
        // of 6 must match both arrays.
        for (int i = 0; i < 6; ++i) {
            Outlined(r, S::Circle(blooms[i], 15), colours[i], 3);
            r.Fill(S::Circle(blooms[i], 5), kGold);
        }
    });
    return s;
}

SpritePtr Heels() {
    static SpritePtr s = Icon([](Raster& r) {
        Shape sole = S::Union(S::Segment({24, 96}, {100, 66}, 8), S::Segment({100, 66}, {104, 112}, 4));
        // The sole, the thin heel and the upper become one shape, so they share a single outline.
        Shape shoe = S::Union(sole, S::Polygon({{18, 100}, {20, 78}, {60, 84}, {96, 60}, {104, 64}, {66, 98}}));
        Outlined(r, shoe, kPink);
        r.Fill(S::Circle({40, 84}, 6), Color::white());  // a bow
        r.Fill(S::Segment({30, 88}, {88, 66}, 2), Color(1, 1, 1, 0.5f));
    });
    return s;
}

SpritePtr Diamond() {
    static SpritePtr s = Icon([](Raster& r) {
        Shape gem = S::Polygon({{30, 30}, {98, 30}, {120, 52}, {64, 116}, {8, 52}});
        Outlined(r, gem, kCyan);
        r.Fill(S::Polygon({{30, 30}, {98, 30}, {120, 52}, {8, 52}}), Color(0.65f, 0.97f, 1.0f));
        // The dark facet starts at the lower edge of the light top, at 52, and stops at 110, short
        // of the gem's tip at 116.
        r.Fill(S::Polygon({{44, 52}, {84, 52}, {64, 110}}), Color(0.12f, 0.72f, 0.85f));
        r.Fill(S::Polygon({{40, 34}, {56, 34}, {48, 48}}), Color(1, 1, 1, 0.8f));
    });
    return s;
}

// Callers must be ready for null, which any number outside 1 to 4 gives.
SpritePtr ItemIcon(int id) {
    switch (id) {
        case 1: return Veil();
        case 2: return Dress();
        case 3: return Bouquet();
        case 4: return Heels();
        default: return nullptr;
    }
}

SpritePtr CheckMark() {
    static SpritePtr s = Icon([](Raster& r) {
        Shape tick = S::Union(S::Segment({24, 68}, {52, 96}, 12), S::Segment({52, 96}, {106, 34}, 12));
        // A rim of 6 instead of the usual 4, to go with the heavy stroke.
        r.Fill(S::Inflate(tick, 6), kPlum);
        r.Fill(tick, kGreen);
    });
    return s;
}

SpritePtr Crown() {
    static SpritePtr s = Icon([](Raster& r) {
        Shape crown = S::Polygon({{14, 40}, {40, 70}, {64, 24}, {88, 70}, {114, 40}, {104, 104}, {24, 104}});
        Outlined(r, crown, kGold);
        r.Fill(S::RoundedBox({24, 90}, {104, 104}, 3), Darker(kGold, 0.85f));
        // The balls sit on the three points of the crown. Radius 8 plus rim 3 reaches from 3 to
        // 125 across, so they stay inside the 128-unit icon.
        for (V p : {V{14, 38}, V{64, 22}, V{114, 38}}) Outlined(r, S::Circle(p, 8), kPink, 3);
        r.Fill(S::Circle({64, 80}, 7), kCyan);
    });
    return s;
}

// Must equal the number of rows in the table in Flag, which wraps by the list's real size and not
// by this value.
int FlagDesignCount() { return 8; }

// The first call builds every design, and later calls only pick from the list. Which of the
// colours a, b and c are used depends on the kind: the disc, cross and star kinds ignore c.
SpritePtr Flag(int design) {
    static std::vector<SpritePtr> flags;
    if (flags.empty()) {
        struct Design {
            Color a, b, c;
            int kind;  // 0 three vertical bands, 1 three horizontal bands, 2 a disc, 3 a cross, 4 a star
        };
        const Design designs[] = {
            {Color::Bytes(0, 85, 164), Color::white(), Color::Bytes(239, 65, 53), 0},
            {Color::Bytes(0, 0, 0), Color::Bytes(221, 0, 0), Color::Bytes(255, 206, 0), 1},
            {Color::white(), Color::Bytes(188, 0, 45), Color::white(), 2},
            {Color::Bytes(227, 10, 23), Color::white(), Color::white(), 4},
            {Color::Bytes(0, 146, 70), Color::white(), Color::Bytes(206, 43, 55), 0},
            {Color::Bytes(0, 106, 167), Color::Bytes(254, 204, 0), Color::Bytes(0, 106, 167), 3},
            {Color::Bytes(255, 255, 255), Color::Bytes(0, 56, 168), Color::Bytes(213, 43, 30), 1},
            {Color::Bytes(255, 120, 170), Color::white(), Color::Bytes(255, 120, 170), 2},
        };
        for (const Design& d : designs) {
            // Each painter takes its own copy of the row, because the table is local to this block
            // and is gone once the list is filled.
            flags.push_back(Sprite::Painted(96, 64, [d](Raster& r) {
                Shape cloth = S::RoundedBox({2, 2}, {94, 62}, 8);
                r.Fill(S::Inflate(cloth, 0), kPlum);
                // Inset by 3 units from the cloth, so a plum rim of that width stays visible.
                // Bands are clipped to this shape and may therefore run to the full 96 × 64.
                Shape inner = S::RoundedBox({5, 5}, {91, 59}, 6);
                auto band = [&](V mn, V mx, Color c) { r.Fill(S::Intersect(inner, S::RoundedBox(mn, mx, 0)), c); };
                switch (d.kind) {
                    case 0:
                        band({0, 0}, {32, 64}, d.a), band({32, 0}, {64, 64}, d.b), band({64, 0}, {96, 64}, d.c);
                        break;
                    case 1:
                        band({0, 0}, {96, 22}, d.a), band({0, 22}, {96, 43}, d.b), band({0, 43}, {96, 64}, d.c);
                        break;
                    case 2:
                        band({0, 0}, {96, 64}, d.a);
                        r.Fill(S::Circle({48, 32}, 16), d.b);
                        break;
                    case 3:
                        band({0, 0}, {96, 64}, d.a);
                        band({30, 0}, {42, 64}, d.b);
                        band({0, 26}, {96, 38}, d.b);
                        break;
                    default: {
                        band({0, 0}, {96, 64}, d.a);
                        std::vector<V> star;
                        for (int i = 0; i < 10; ++i) {
                            // Ten corners, 36 degrees apart, starting straight up; even ones lie
                            // at radius 17 and odd ones at 7, which makes five points. The first
                            // corner is (48, 16).
                            float ang = -Mathf::PI / 2 + i * Mathf::PI / 5;
                            float rad = i % 2 ? 7.0f : 17.0f;
                            star.push_back({48 + rad * std::cos(ang), 33 + rad * std::sin(ang)});
                        }
                        r.Fill(S::Polygon(star), d.b);
                    }
                }
                r.Fill(S::RoundedBox({5, 5}, {91, 14}, 5), Color(1, 1, 1, 0.18f));
            }));
        }
    }
    int n = static_cast<int>(flags.size());
    // The second remainder keeps the index in range for negative numbers too: with 8 flags, -1
    // gives -1, then 7, and 9 gives 1.
    return flags[((design % n) + n) % n];
}

namespace {
// The symbol is painted last, over the disc, in the badge's own 96-unit coordinates. Capturing by
// value copies the function object, so the painter does not hold on to the caller's temporary.
SpritePtr Badge(Color fill, const std::function<void(Raster&)>& symbol) {
    return Sprite::Painted(96, 96, [=](Raster& r) {
        // The same radius as the disc with its rim, 40 + 4, but set 4 units lower, so it shows
        // only as a crescent at the foot.
        r.Fill(S::Circle({48, 50}, 44), Color(0, 0, 0, 0.18f));
        Outlined(r, S::Circle({48, 46}, 40), fill, 4);
        symbol(r);
    });
}
}  // namespace

SpritePtr BadgeSelected() {
    static SpritePtr s = Badge(kGreen, [](Raster& r) {
        r.Fill(S::Union(S::Segment({28, 48}, {42, 62}, 7), S::Segment({42, 62}, {68, 32}, 7)), Color::white());
    });
    return s;
}

SpritePtr BadgeBought() {
    static SpritePtr s = Badge(kPink, [](Raster& r) {
        // A heart: owned and loved.
        Shape heart = S::Union(S::Union(S::Circle({38, 40}, 11), S::Circle({58, 40}, 11)),
                               S::Polygon({{28, 46}, {68, 46}, {48, 68}}));
        r.Fill(heart, Color::white());
    });
    return s;
}

SpritePtr BadgeRewarded() {
    static SpritePtr s = Badge(Color(1.0f, 0.62f, 0.16f), [](Raster& r) {
        // A play sign: watch a video for it.
        r.Fill(S::RoundedBox({22, 30}, {74, 62}, 8), Color::white());
        // The same orange as the badge's fill, so the triangle looks cut out of the white plate;
        // change both together.
        r.Fill(S::Polygon({{42, 36}, {42, 56}, {58, 46}}), Color(1.0f, 0.62f, 0.16f));
    });
    return s;
}

SpritePtr BadgeLocked() {
    static SpritePtr s = Badge(Color(0.55f, 0.52f, 0.6f), [](Raster& r) {
        // The box starts at the ring's centre height and removes its lower half, leaving the arch
        // of the shackle.
        r.Fill(S::Subtract(S::Ring({48, 38}, 11, 4), S::RoundedBox({30, 38}, {66, 70}, 0)), Color::white());
        r.Fill(S::RoundedBox({30, 40}, {66, 66}, 5), Color::white());
        // The keyhole repeats the badge's grey, so it has to change along with the fill.
        r.Fill(S::Circle({48, 51}, 4), Color(0.55f, 0.52f, 0.6f));
    });
    return s;
}

// Angles are in degrees for the zones and radians for the ticks. With y running down, 180 is left,
// 270 is straight up and 360 is right.
SpritePtr SpeedMeterDial() {
    static SpritePtr s = Sprite::Painted(256, 144, [](Raster& r) {
        V hub{128, 136};
        // Six units larger than the white disc and cut 4 units lower, which leaves a plum rim
        // along the arc and the base.
        r.Fill(S::Intersect(S::Circle(hub, 126), S::RoundedBox({0, 0}, {256, 140}, 0)), kPlum);
        r.Fill(S::Intersect(S::Circle(hub, 120), S::RoundedBox({0, 0}, {256, 136}, 0)), Color::white());
        // Zones from the left (weak) through the centre (strong) to the right (weak).
        struct Zone {
            float from, to;
            Color c;
        };
        // Five zones of 36 degrees fill the half circle, and the green one is centred on 270,
        // straight up.
        const Zone zones[] = {{180, 216, Color::Bytes(239, 68, 68)},  {216, 252, Color::Bytes(255, 190, 60)},
                              {252, 288, kGreen},                     {288, 324, Color::Bytes(255, 190, 60)},
                              {324, 360, Color::Bytes(239, 68, 68)}};
        for (const Zone& z : zones) r.Fill(S::Arc(hub, 96, 18, z.from, z.to), z.c);
        for (int i = 0; i <= 10; ++i) {
            // Eleven ticks, 18 degrees apart, so every second one falls on a zone's edge. For i =
            // 5 the direction is straight up and the tick runs from y = 70 to 62.
            float a = Mathf::PI + i * Mathf::PI / 10;
            V dir{std::cos(a), std::sin(a)};
            r.Fill(S::Segment(hub + dir * 66, hub + dir * 74, 2), kPlum);
        }
    });
    return s;
}

// The hub is at (12, 116), which has to lie on the dial's hub at (128, 136) and be the turning
// point. From there the tip is 112 units away: past the zones, but inside the white face.
SpritePtr SpeedMeterNeedle() {
    static SpritePtr s = Sprite::Painted(24, 128, [](Raster& r) {
        r.Fill(S::Polygon({{12, 4}, {20, 116}, {4, 116}}), kPlum);
        r.Fill(S::Circle({12, 116}, 10), kPlum);
        r.Fill(S::Circle({12, 116}, 5), kGold);
    });
    return s;
}

// Returned by value, while the panel and button in it are the same shared sprites the rest of the
// UI gets.
ServiceOverlayLook ServiceScreens() {
    ServiceOverlayLook look;
    look.panel = RoundedPanel();
    look.button = PinkButton();
    look.accent = kPink;
    look.accentLight = kLightPink;
    look.text = kPlum;
    look.highlight = kGold;
    return look;
}

}  // namespace engine::UIArt
