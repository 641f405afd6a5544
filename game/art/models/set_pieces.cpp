// The finish arch, the kiss-point altar and the decorations around the track.
#include <algorithm>
#include <cmath>

#include "game/art/models/palette.h"
#include "game/art/models/person_parts.h"
#include "game/art/models/props.h"
#include "platform/core/mathf.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"

namespace engine {

namespace {

// Half a ring standing in the xy plane (from +x over the top to −x).
MeshData Arc(float radius, float thickness, int segments, Color color) {
    std::vector<Vector2> section;
    for (int i = 0; i <= 8; ++i) {
        float a = -Mathf::PI + 2 * Mathf::PI * i / 8;
        section.push_back({radius + thickness * std::cos(a), thickness * std::sin(a)});
    }
    LatheOptions o;
    o.endDegrees = 180;
    MeshData m = MakeLathe(section, segments, color, o);
    return Transformed(m, {}, Quaternion::Euler(-90, 0, 0));
}

// A round flower: petals as a squashed ball with a bright heart.
MeshData Flower(float size, Color petals) {
    MeshData m = MakeEllipsoid(Vector3{1, 0.45f, 1} * size, 8, 5, petals);
    m.Append(MakeSphere(size * 0.42f, 6, 4, Palette::Sunflower), {0, size * 0.3f, 0});
    return m;
}

ModelData Single(const std::string& name, const std::string& part, MeshData mesh) {
    ModelData m;
    m.name = name;
    m.parts.push_back(FreePart(part, std::move(mesh), {Color::white()}));
    return m;
}

}  // namespace

ModelData BuildFinishArch(float width) {
    const float half = width / 2, height = 2.6f;
    MeshData arch;
    for (float s : {-1.0f, 1.0f}) {
        arch.Append(MakeFrustum(0.24f, 0.19f, height, 12, true, Palette::BridalWhite), {s * half, 0, 0});
        arch.Append(MakeRoundedBox({0.6f, 0.2f, 0.6f}, 0.06f, 1, Palette::Pink), {s * half, 0.1f, 0});
    }
    arch.Append(Arc(half, 0.2f, 18, Palette::Pink), {0, height, 0});
    // Flowers along the arc, white and pink in turn.
    for (int i = 0; i <= 10; ++i) {
        float a = Mathf::PI * i / 10;
        Vector3 p{std::cos(a) * half, height + std::sin(a) * half, -0.12f};
        arch.Append(Flower(0.2f, i % 2 ? Color::white() : Palette::HotPink), p, Quaternion::Euler(-90, 0, 0));
    }
    // Pink and white chequers across the track.
    MeshData line;
    const int across = 10, rows = 2;
    const float cell = width / across;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < rows; ++j)
            line.Append(MakePlaneGrid({cell, cell}, 1, 1, (i + j) % 2 ? Color::white() : Palette::HotPink),
                        {-half + cell * (i + 0.5f), 0.005f, cell * (j - rows / 2.0f + 0.5f)});
    ModelData m;
    m.name = "FinishArch";
    m.parts.push_back(FreePart("Arch", std::move(arch), {Color::white()}));
    m.parts.push_back(FreePart("FinishLine", std::move(line), {Color::white()}));
    return m;
}

ModelData BuildKissAltar() {
    MeshData altar, flowers;
    // Two round white steps; the kiss point is the centre of the top.
    std::vector<Vector2> steps{{0, 0},        {1.6f, 0},     {1.6f, 0},     {1.6f, 0.14f}, {1.6f, 0.14f},
                               {1.3f, 0.14f}, {1.3f, 0.14f}, {1.3f, 0.28f}, {1.3f, 0.28f}, {0, 0.28f}};
    altar.Append(MakeLathe(steps, 24, Palette::BridalWhite));
    altar.Append(MakeTorus(1.3f, 0.035f, 24, 4, Palette::Pink), {0, 0.28f, 0});
    // A flower arch behind the couple (the far side, +z).
    altar.Append(Arc(1.1f, 0.09f, 16, Palette::SoftPink), {0, 2.0f, 0.9f});
    for (float s : {-1.0f, 1.0f}) {
        altar.Append(MakeCylinder(0.08f, 2.0f, 8, Palette::BridalWhite), {s * 1.1f, 0.28f, 0.9f});
        // Vases with bunches of flowers at the front corners.
        std::vector<Vector2> vase{{0, 0}, {0.16f, 0}, {0.22f, 0.18f}, {0.14f, 0.42f}, {0.2f, 0.55f}};
        altar.Append(MakeLathe(vase, 12, Palette::Pearl, {true, false}), {s * 1.0f, 0.28f, -0.6f});
        for (int i = 0; i < 5; ++i) {
            float a = 2 * Mathf::PI * i / 5;
            flowers.Append(Flower(0.11f, i % 2 ? Color::white() : Palette::Pink),
                           {s * 1.0f + std::cos(a) * 0.12f, 0.9f + (i % 2) * 0.06f, -0.6f + std::sin(a) * 0.12f});
        }
    }
    for (int i = 0; i <= 12; ++i) {
        float a = Mathf::PI * i / 12;
        flowers.Append(Flower(0.13f, i % 3 == 0 ? Palette::HotPink : (i % 3 == 1 ? Color::white() : Palette::Peach)),
                       {std::cos(a) * 1.1f, 2.0f + std::sin(a) * 1.1f, 0.82f}, Quaternion::Euler(-90, 0, 0));
    }
    // A pink carpet leading up from the track (−z).
    altar.Append(MakeRoundedBox({1.0f, 0.04f, 3.0f}, 0.015f, 1, Palette::HotPink), {0, 0.02f, -3.0f});
    ModelData m;
    m.name = "KissAltar";
    m.parts.push_back(FreePart("Altar", std::move(altar), {Color::white()}));
    m.parts.push_back(FreePart("Flowers", std::move(flowers), {Color::white()}));
    return m;
}

ModelData BuildFlowerBed() {
    MeshData m = MakeRoundedBox({1.6f, 0.3f, 0.9f}, 0.08f, 1, Palette::Wood);
    m = Transformed(m, {0, 0.15f, 0});
    m.Append(MakeEllipsoid({0.75f, 0.22f, 0.4f}, 12, 6, Palette::Leaf), {0, 0.32f, 0});
    const Color colors[3] = {Palette::HotPink, Color::white(), Palette::Sunflower};
    for (int i = 0; i < 7; ++i) {
        float x = -0.6f + 0.2f * i, z = (i % 2 ? 0.16f : -0.14f);
        m.Append(Flower(0.11f, colors[i % 3]), {x, 0.5f + (i % 3) * 0.03f, z});
    }
    return Single("FlowerBed", "FlowerBed", std::move(m));
}

ModelData BuildGiftBox() {
    MeshData m = MakeRoundedBox({0.8f, 0.8f, 0.8f}, 0.06f, 1, Palette::Lavender);
    m.Append(MakeBox({0.82f, 0.81f, 0.16f}, Palette::HotPink));
    m.Append(MakeBox({0.16f, 0.81f, 0.82f}, Palette::HotPink));
    for (float s : {-1.0f, 1.0f})
        m.Append(MakeTorus(0.1f, 0.035f, 12, 5, Palette::HotPink), {s * 0.1f, 0.46f, 0},
                 Quaternion::Euler(0, 0, s * 60.0f));
    m = Transformed(m, {0, 0.4f, 0});
    return Single("Box", "Box", std::move(m));
}

ModelData BuildPalm() {
    MeshData m;
    Vector3 at = Vector3::zero();
    const int pieces = 5;
    for (int i = 0; i < pieces; ++i) {
        // The trunk leans a little more with each ring.
        Quaternion lean = Quaternion::Euler(0, 0, -4.0f * i);
        float r0 = 0.16f - i * 0.015f;
        m.Append(MakeFrustum(r0, r0 - 0.02f, 0.62f, 8, i == 0, Palette::Wood), at, lean);
        at += lean * Vector3{0, 0.6f, 0};
    }
    for (int i = 0; i < 7; ++i) {
        Quaternion turn = Quaternion::Euler(0, i * 360.0f / 7, 0);
        Vector3 d = turn * Vector3{0, 0, 1};
        MeshData leaf = MakeEllipsoid({0.16f, 0.03f, 0.7f}, 8, 4, i % 2 ? Palette::Leaf : Palette::DarkLeaf);
        Deform(leaf, [](Vector3 p) { return Vector3{p.x, p.y - 0.35f * p.z * p.z, p.z}; });  // droop
        m.Append(leaf, at + d * 0.62f, turn * Quaternion::Euler(10, 0, 0));
    }
    for (int i = 0; i < 3; ++i) {
        Quaternion turn = Quaternion::Euler(0, i * 120.0f, 0);
        m.Append(MakeSphere(0.09f, 8, 6, Palette::Wood), at + turn * Vector3{0.1f, -0.12f, 0});
    }
    return Single("Palm", "Palm", std::move(m));
}

namespace {

// Seven segments, a to g, as lit for each digit.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One digit `h` tall, centred on `at`, in the xy plane, read from −z (looking along +z).
void AppendDigit(MeshData& m, int digit, Vector3 at, float h, Color color) {
    const float w = h * 0.55f, t = h * 0.16f, half = h / 2;
    struct Bar {
        float x, y;
        bool across;
    };
    // Read from the lane's start, looking along +z, the viewer's right is +x: segments b and c sit there.
    const Bar bars[7] = {{0, half, true},      {w / 2, half / 2, false},  {w / 2, -half / 2, false}, {0, -half, true},
                         {-w / 2, -half / 2, false}, {-w / 2, half / 2, false}, {0, 0, true}};
    for (int k = 0; k < 7; ++k) {
        if (!(kSegments[digit] >> k & 1)) continue;
        Vector3 size = bars[k].across ? Vector3{w, t, t} : Vector3{t, half + t * 0.5f, t};
        m.Append(MakeRoundedBox(size, t * 0.3f, 1, color), at + Vector3{bars[k].x, bars[k].y, 0});
    }
}

}  // namespace

ModelData BuildLaneMarker(int score) {
    score = std::clamp(score, 1, 10);
    float u = static_cast<float>(score - 1) / 9;
    // Red at the short end, orange in the middle, green for the best throws.
    Color sign = u < 0.5f ? Color::Lerp(Palette::DangerRed, Palette::DangerOrange, u * 2)
                          : Color::Lerp(Palette::DangerOrange, Palette::Leaf, u * 2 - 1);
    const float postHeight = 2.2f, radius = 0.75f;
    MeshData m = MakeCylinder(0.07f, postHeight, 8, Palette::BridalWhite);
    Vector3 centre{0, postHeight + radius * 0.6f, 0};
    m.Append(MakeCylinder(radius + 0.08f, 0.1f, 24, Color::white()), centre, Quaternion::Euler(90, 0, 0));
    m.Append(MakeCylinder(radius, 0.12f, 24, sign), centre + Vector3{0, 0, -0.01f}, Quaternion::Euler(90, 0, 0));
    const float digitHeight = 0.7f, front = -0.1f;
    if (score < 10) {
        AppendDigit(m, score, centre + Vector3{0, 0, front}, digitHeight, Color::white());
    } else {
        // Read from the lane's start, the first digit is toward +x.
        // A one is drawn at its digit's right edge: set it further left so the pair stays apart.
        AppendDigit(m, 1, centre + Vector3{-0.34f, 0, front}, digitHeight * 0.85f, Color::white());
        AppendDigit(m, 0, centre + Vector3{0.16f, 0, front}, digitHeight * 0.85f, Color::white());
    }
    m.Append(MakeCylinder(0.3f, 0.06f, 16, Palette::Pink), {0, 0.03f, 0});
    return Single("LaneMarker", "LaneMarker", std::move(m));
}

}  // namespace engine
