// Pink-topped, white-sided pieces with rounded edges; the top is y = 0.
#include "game/art/models/palette.h"
#include "game/art/models/person_parts.h"
#include "game/art/models/props.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"

namespace engine {

namespace {

constexpr float kDeck = 0.5f;   // white body thickness
constexpr float kInlay = 0.1f;  // pink top thickness
constexpr float kRim = 0.3f;    // white margin on each side of the pink

ModelData OnePart(const std::string& name, MeshData mesh) {
    ModelData m;
    m.name = name;
    m.parts.push_back(FreePart(name, std::move(mesh), {Color::white()}));
    return m;
}

// Cross-section extruded along z: white body and a pink inlay on top.
MeshData StraightDeck(float length, float width) {
    MeshData m;
    m.Append(MakeExtrusion(RoundedRectOutline({width, kDeck}, 0.14f, 3), length, Palette::BridalWhite),
             {0, -0.04f - kDeck / 2, 0});
    m.Append(MakeExtrusion(RoundedRectOutline({width - 2 * kRim, kInlay}, 0.045f, 2), length, Palette::Pink),
             {0, -kInlay / 2, 0});
    return m;
}

}  // namespace

ModelData BuildTrackStraight(float length, float width) {
    return OnePart("TrackStraight", StraightDeck(length, width));
}

ModelData BuildTrackPlatform(float size) {
    MeshData m;
    m.Append(MakeRoundedBox({size, kDeck, size}, 0.2f, 1, Palette::BridalWhite), {0, -0.04f - kDeck / 2, 0});
    m.Append(MakeRoundedBox({size - 2 * kRim, kInlay, size - 2 * kRim}, 0.05f, 1, Palette::Pink), {0, -kInlay / 2, 0});
    return OnePart("TrackPlatform", std::move(m));
}

ModelData BuildTrackRamp(float length, float rise, float width) {
    // Side profile in (z, y), extruded across the track.
    auto slab = [&](float thickness, float top) {
        return std::vector<Vector2>{{-length / 2, top - thickness},
                                    {length / 2, rise + top - thickness},
                                    {length / 2, rise + top},
                                    {-length / 2, top}};
    };
    const Quaternion across = Quaternion::Euler(0, -90, 0);  // outline x → z, extrusion → x
    MeshData m;
    m.Append(MakeExtrusion(slab(kDeck, -0.04f), width, Palette::BridalWhite), {}, across);
    m.Append(MakeExtrusion(slab(kInlay, 0), width - 2 * kRim, Palette::Pink), {}, across);
    return OnePart("TrackRamp", std::move(m));
}

ModelData BuildTrackEdge(float length, float width) {
    MeshData m = StraightDeck(length, width);
    // A candy-striped lip marks where the runners hop.
    const int stripes = 8;
    const float span = width - 0.2f, step = span / stripes;
    for (int i = 0; i < stripes; ++i) {
        MeshData band = MakeFrustum(0.12f, 0.12f, step, 8, i == 0 || i == stripes - 1,
                                    i % 2 ? Palette::BridalWhite : Palette::HotPink);
        m.Append(band, {-span / 2 + i * step, -0.07f, length / 2 - 0.06f}, Quaternion::Euler(0, 0, -90));
    }
    return OnePart("TrackEdge", std::move(m));
}

ModelData BuildWater(float size, int cells) {
    MeshData m = MakePlaneGrid({size, size}, cells, cells, Palette::Turquoise);
    ModelData water = OnePart("Water", std::move(m));
    // The lowest surface of a level: its shadow would fall on nothing, and
    // it would cost the shadow map its largest area.
    water.parts[0].castShadows = false;
    return water;
}

}  // namespace engine
