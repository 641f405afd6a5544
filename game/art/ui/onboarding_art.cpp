#include "game/art/ui/onboarding_art.h"

#include "game/art/ui/ui_art.h"

namespace engine::UIArt {

namespace S = Shapes;

namespace {

using V = Vector2;

constexpr Color kWater = Color(0.36f, 0.72f, 0.95f), kDeck = Color(1.0f, 0.72f, 0.84f);

void Outlined(Raster& r, const Shape& s, Color fill, float rim = 4) {
    r.Fill(S::Inflate(s, rim), kPlum);
    r.Fill(s, fill);
}

}  // namespace

SpritePtr ShortcutTutorial() {
    static SpritePtr s = Sprite::Painted(320, 240, [](Raster& r) {
        // Seen from above: the deck she runs up (bottom), the way round the
        // pool to the right and back, and over the water ahead and a little
        // to the left the far deck.
        r.Fill(S::RoundedBox({0, 0}, {320, 240}, 28), kWater);
        for (float y : {70.0f, 150.0f})
            r.Fill(S::Arc({90, y + 140}, 140, 2.5f, 250, 290), Color(1, 1, 1, 0.45f));
        Color faded = Color(1.0f, 0.86f, 0.92f);
        Outlined(r, S::RoundedBox({150, 112}, {292, 150}, 6), faded, 3);
        Outlined(r, S::RoundedBox({254, 20}, {292, 150}, 6), faded, 3);
        Outlined(r, S::RoundedBox({120, 20}, {292, 58}, 6), faded, 3);
        Outlined(r, S::RoundedBox({110, 112}, {172, 232}, 8), kDeck, 3);
        Outlined(r, S::RoundedBox({36, 8}, {130, 68}, 8), kDeck, 3);
        // The way to go: up the deck, then a little left over the water.
        Shape path = S::Union(S::Segment({141, 218}, {141, 130}, 8), S::Segment({141, 130}, {104, 64}, 8));
        r.Fill(S::Inflate(path, 4), Color::white());
        r.Fill(path, kPink);
        Shape head = S::Polygon({{84, 26}, {82, 72}, {124, 50}});
        r.Fill(S::Inflate(head, 4), Color::white());
        r.Fill(head, kPink);
        // A cross on the way round she can skip.
        Shape cross = S::Union(S::Segment({200, 120}, {222, 142}, 5), S::Segment({222, 120}, {200, 142}, 5));
        r.Fill(S::Inflate(cross, 3), Color::white());
        r.Fill(cross, kPlum);
    });
    return s;
}

}  // namespace engine::UIArt
