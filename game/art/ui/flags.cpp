#include "game/art/ui/flags.h"

#include <cmath>
#include <functional>

#include "platform/core/mathf.h"

namespace engine::UIArt {

namespace S = Shapes;

namespace {

using V = Vector2;
constexpr float kW = 120, kH = 80;

Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

Shape Cloth() { return S::RoundedBox({0, 0}, {kW, kH}, 4); }

// A flag: the cloth filled with `base`, then the design clipped to the cloth,
// then a thin dark rim so a pale flag still stands out over the sky.
SpritePtr Flag(Color base, std::function<void(Raster&, const Shape&)> design) {
    return Sprite::Painted(kW, kH, [=](Raster& r) {
        Shape cloth = Cloth();
        r.Fill(cloth, base);
        design(r, cloth);
        r.Fill(S::Subtract(cloth, S::Inflate(cloth, -2.5f)), Color(0.2f, 0.1f, 0.2f, 0.55f));
    });
}

Shape Band(float x0, float y0, float x1, float y1) { return S::RoundedBox({x0, y0}, {x1, y1}, 0); }

Shape Heart(V c, float size) {
    float k = size / 2;
    Shape lobes = S::Union(S::Circle({c.x - k * 0.5f, c.y - k * 0.25f}, k * 0.55f),
                           S::Circle({c.x + k * 0.5f, c.y - k * 0.25f}, k * 0.55f));
    Shape tip = S::Polygon({{c.x - k * 1.02f, c.y - k * 0.1f}, {c.x + k * 1.02f, c.y - k * 0.1f}, {c.x, c.y + k}});
    return S::Union(lobes, tip);
}

Shape Star(V c, float outer, int points = 5) {
    std::vector<V> ps;
    float inner = outer * 0.42f;
    for (int i = 0; i < points * 2; ++i) {
        float a = Mathf::PI * (-0.5f + static_cast<float>(i) / static_cast<float>(points));
        float rad = i % 2 == 0 ? outer : inner;
        ps.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
    }
    return S::Polygon(ps);
}

void Stripes(Raster& r, const Shape& cloth, std::vector<Color> colours, bool vertical) {
    float n = static_cast<float>(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        float a = static_cast<float>(i) / n, b = static_cast<float>(i + 1) / n;
        Shape band = vertical ? Band(a * kW, 0, b * kW, kH) : Band(0, a * kH, kW, b * kH);
        r.Fill(S::Intersect(cloth, band), colours[i]);
    }
}

std::vector<SpritePtr> MakeDesigns() {
    const Color white = Color::white();
    std::vector<SpritePtr> flags;
    // Three horizontal stripes.
    flags.push_back(Flag(white, [](Raster& r, const Shape& c) {
        Stripes(r, c, {Hex(0xE8457A), Color::white(), Hex(0xE8457A)}, false);
    }));
    // Three vertical stripes.
    flags.push_back(Flag(white, [](Raster& r, const Shape& c) {
        Stripes(r, c, {Hex(0x2E7DD1), Hex(0xFFD23F), Hex(0x3BB273)}, true);
    }));
    // A Nordic cross.
    flags.push_back(Flag(Hex(0x3A5BA0), [](Raster& r, const Shape& c) {
        r.Fill(S::Intersect(c, S::Union(Band(30, 0, 46, kH), Band(0, 32, kW, 48))), Hex(0xFFD23F));
    }));
    // A centred cross.
    flags.push_back(Flag(Hex(0xD7263D), [](Raster& r, const Shape& c) {
        r.Fill(S::Intersect(c, S::Union(Band(50, 0, 70, kH), Band(0, 30, kW, 50))), Color::white());
    }));
    // A diagonal cross.
    flags.push_back(Flag(Hex(0x1B998B), [](Raster& r, const Shape& c) {
        r.Fill(S::Intersect(c, S::Union(S::Segment({0, 0}, {kW, kH}, 8), S::Segment({0, kH}, {kW, 0}, 8))),
               Color::white());
    }));
    // One big heart.
    flags.push_back(Flag(Hex(0xFFE3EC), [](Raster& r, const Shape&) { r.Fill(Heart({60, 42}, 50), Hex(0xE8457A)); }));
    // Three little hearts on lilac.
    flags.push_back(Flag(Hex(0x9B5DE5), [](Raster& r, const Shape&) {
        for (float x : {28.0f, 60.0f, 92.0f}) r.Fill(Heart({x, 42}, 24), Color::white());
    }));
    // A gold star on blue.
    flags.push_back(Flag(Hex(0x23395B), [](Raster& r, const Shape&) { r.Fill(Star({60, 42}, 28), Hex(0xFFC914)); }));
    // A star in a canton over stripes.
    flags.push_back(Flag(white, [](Raster& r, const Shape& c) {
        Stripes(r, c, {Hex(0xF15BB5), Color::white(), Hex(0xF15BB5), Color::white(), Hex(0xF15BB5)}, false);
        r.Fill(S::Intersect(c, Band(0, 0, 50, 48)), Hex(0x00BBF9));
        r.Fill(Star({25, 24}, 15), Color::white());
    }));
    // A disc, a rising sun.
    flags.push_back(Flag(white, [](Raster& r, const Shape&) { r.Fill(S::Circle({60, 40}, 22), Hex(0xF46036)); }));
    // A triangle at the hoist over two bands.
    flags.push_back(Flag(white, [](Raster& r, const Shape& c) {
        Stripes(r, c, {Hex(0x3BB273), Hex(0x222222)}, false);
        r.Fill(S::Intersect(c, S::Polygon({{0, 0}, {52, 40}, {0, kH}})), Hex(0xE84855));
    }));
    // A diagonal split.
    flags.push_back(Flag(Hex(0xFFD23F), [](Raster& r, const Shape& c) {
        r.Fill(S::Intersect(c, S::Polygon({{kW, 0}, {kW, kH}, {0, kH}})), Hex(0x7B2CBF));
    }));
    // Three stars on green.
    flags.push_back(Flag(Hex(0x2D6A4F), [](Raster& r, const Shape&) {
        for (float x : {30.0f, 60.0f, 90.0f}) r.Fill(Star({x, 42}, 13), Color::white());
    }));
    // A heart on two vertical halves.
    flags.push_back(Flag(white, [](Raster& r, const Shape& c) {
        Stripes(r, c, {Hex(0xFF8FAB), Hex(0xFFF1B5)}, true);
        r.Fill(Heart({60, 42}, 38), Hex(0xD7263D));
    }));
    // A ring on orange.
    flags.push_back(Flag(Hex(0xFF9F1C), [](Raster& r, const Shape&) {
        r.Fill(S::Ring({60, 40}, 20, 6), Color::white());
    }));
    // A chequered flag of four.
    flags.push_back(Flag(Hex(0x00A6A6), [](Raster& r, const Shape& c) {
        r.Fill(S::Intersect(c, S::Union(Band(0, 0, 60, 40), Band(60, 40, kW, kH))), Color::white());
    }));
    return flags;
}

}  // namespace

const std::vector<SpritePtr>& FlagDesigns() {
    static const std::vector<SpritePtr> flags = MakeDesigns();
    return flags;
}

}  // namespace engine::UIArt
