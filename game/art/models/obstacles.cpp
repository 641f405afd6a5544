// Danger in saturated red and orange: a stack of loose boxes and a shredder.
#include "game/art/models/palette.h"
#include "game/art/models/person_parts.h"
#include "game/art/models/props.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"

namespace engine {

namespace {

// A crate with a white band so each box reads separately when they fly.
MeshData Crate(float size, Color color) {
    MeshData m = MakeRoundedBox({size, size, size}, size * 0.1f, 1, color);
    // The band is 1% wider than the box, so it stands just proud of the sides; at equal size the
    // two surfaces would coincide and flicker.
    m.Append(MakeBox({size * 1.01f, size * 0.16f, size * 1.01f}, Color::white()));
    return m;
}

}  // namespace

ModelData BuildObstacleStack() {
    ModelData m;
    m.name = "ObstacleStack";
    const float size = 0.75f, gap = 0.04f;
    const int rows[3] = {3, 2, 1};
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < rows[row]; ++i) {
            // Centres each row on x = 0. With a pitch of 0.79, a row of three sits at -0.79, 0 and
            // 0.79, and a row of two at -0.395 and 0.395.
            float x = (i - (rows[row] - 1) / 2.0f) * (size + gap);
            Vector3 at{x, size / 2 + row * size, 0};
            Color c = n % 2 ? Palette::DangerOrange : Palette::DangerRed;
            // Counting up after the colour choice but before the part is named makes the names run
            // from Box1 to Box6. The total of `rows` must stay equal to StackParts::kBoxes.
            ++n;
            m.parts.push_back(FreePart(StackParts::Box(n), Crate(size, c), {Color::white()}, at));
        }
    }
    return m;
}

ModelData BuildShredder() {
    const float width = 3.2f, axle = 0.6f;
    MeshData frame;
    for (float s : {-1.0f, 1.0f}) {
        frame.Append(MakeRoundedBox({0.35f, 1.3f, 0.7f}, 0.08f, 1, Palette::DangerRed),
                     {s * (width / 2 + 0.2f), 0.65f, 0});
        frame.Append(MakeCylinder(0.12f, 0.06f, 10, Palette::Sunflower), {s * (width / 2 + 0.03f), axle, 0},
                     Quaternion::Euler(0, 0, s * 90.0f));
    }
    // Warning stripes on the top beam.
    const int stripes = 8;
    const float step = (width + 0.75f) / stripes;
    for (int i = 0; i < stripes; ++i)
        frame.Append(MakeBox({step, 0.18f, 0.5f}, i % 2 ? Palette::Sunflower : Palette::DangerOrange),
                     {-(width + 0.75f) / 2 + step * (i + 0.5f), 1.36f, 0});

    // Drum with rings of teeth, built around its spin axis (x).
    MeshData blades = MakeFrustum(0.22f, 0.22f, width, 12, true, Palette::Steel);
    // Turns the drum from the y axis onto x and starts it at -1.6, so that it spans the gap
    // between the posts.
    blades = Transformed(blades, {-width / 2, 0, 0}, Quaternion::Euler(0, 0, -90));
    const int rings = 5, teeth = 6;
    for (int r = 0; r < rings; ++r) {
        float x = -width / 2 + width * (r + 0.5f) / rings;
        for (int t = 0; t < teeth; ++t) {
            // Teeth are 60 degrees apart and each ring is turned 30 degrees further, so
            // neighbouring rings interleave. Every second ring lines up again, with its two
            // colours swapped.
            Quaternion around = Quaternion::Euler(t * 360.0f / teeth + r * 30.0f, 0, 0);
            blades.Append(MakeCone(0.09f, 0.22f, 5, t % 2 ? Palette::Steel : Palette::DangerRed),
                          Vector3{x, 0, 0} + around * Vector3{0, 0.18f, 0}, around);
        }
    }
    ModelData m;
    m.name = "Shredder";
    m.parts.push_back(FreePart(ShredderParts::Frame, std::move(frame), {Color::white()}));
    // The blades are modelled around x = their own axis and only the part is lifted to the axle.
    // With the height baked into the mesh, a spin about local x would swing the drum in a circle.
    m.parts.push_back(FreePart(ShredderParts::Blades, std::move(blades), {Color::white()}, {0, axle, 0}));
    return m;
}

}  // namespace engine
