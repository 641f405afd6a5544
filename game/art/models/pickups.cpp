// Pickups that read at a glance from behind a running bride: big, simple
// shapes in white and pink; the diamond a cyan gem; mud a brown splat.
#include <cmath>

#include "game/art/models/palette.h"
#include "game/art/models/person_parts.h"
#include "game/art/models/props.h"
#include "platform/core/mathf.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"

namespace engine {

namespace {

// The model and its one part share a name. The default white slot leaves the vertex colours as
// they are; a mesh that relies on slot colours must pass its own list.
ModelData Single(const std::string& name, MeshData mesh, std::vector<Color> slots = {Color::white()}) {
    ModelData m;
    m.name = name;
    m.parts.push_back(FreePart(name, std::move(mesh), std::move(slots)));
    return m;
}

MeshData Shoe(Color color, Color bow) {
    MeshData m;
    m.Append(MakeEllipsoid({0.09f, 0.06f, 0.2f}, 12, 6, color), {0, 0.09f, 0.06f}, Quaternion::Euler(-12, 0, 0));
    m.Append(MakeFrustum(0.02f, 0.04f, 0.16f, 8, true, color), {0, -0.05f, -0.12f});
    m.Append(MakeRoundedBox({0.1f, 0.03f, 0.12f}, 0.012f, 1, color), {0, 0.02f, 0.17f});
    for (float s : {-1.0f, 1.0f})
        m.Append(MakeEllipsoid({0.035f, 0.02f, 0.022f}, 6, 4, bow), {s * 0.03f, 0.15f, 0.18f});
    return m;
}

}  // namespace

ModelData BuildPickupVeil() {
    MeshData m;
    std::vector<Vector2> drape{{0.46f, -0.42f}, {0.4f, -0.18f}, {0.33f, 0.05f},
                               {0.24f, 0.2f},   {0.1f, 0.27f},  {0, 0.28f}};
    // The profile is open at the hem, so the inside of the veil can be seen and the cloth needs
    // both faces.
    MeshData cloth = DoubleSided(MakeLathe(drape, 18, Color(1, 1, 1, 0.85f)), 0.008f);
    m.Append(cloth);
    m.Append(MakeTorus(0.22f, 0.025f, 18, 5, Palette::Pearl), {0, 0.17f, 0});
    for (int i = 0; i < 8; ++i) {
        // Beads sit 45 degrees apart on the band's own radius of 0.22. The count must stay even,
        // or two beads of the same colour would meet where the circle closes.
        float a = 2 * Mathf::PI * i / 8;
        m.Append(MakeSphere(0.03f, 6, 4, i % 2 ? Palette::Pink : Palette::Pearl),
                 {std::cos(a) * 0.22f, 0.2f, std::sin(a) * 0.22f});
    }
    return Single("PickupVeil", std::move(m));
}

ModelData BuildPickupDress() {
    // A small gown on its own: bodice, sash and full skirt.
    std::vector<Vector2> gown{{0, -0.45f},    {0.38f, -0.45f}, {0.4f, -0.41f}, {0.3f, -0.15f},  {0.18f, 0.03f},
                              {0.11f, 0.08f}, {0.095f, 0.16f}, {0.12f, 0.26f}, {0.115f, 0.32f}, {0.085f, 0.34f}};
    MeshData m = MakeLathe(gown, 20, Palette::BridalWhite);
    // Flattens the gown to 80% in depth. The sash below repeats this scale so it keeps hugging the
    // waist; the bow is added unscaled, at z = 0.1, just in front of the flattened sash.
    m = Transformed(m, {}, Quaternion::identity(), {1, 1, 0.8f});
    m.Append(MakeTorus(0.115f, 0.02f, 18, 5, Palette::HotPink), {0, 0.08f, 0}, Quaternion::identity(), {1, 1, 0.8f});
    m.Append(MakeSphere(0.04f, 8, 6, Palette::HotPink), {0, 0.09f, 0.1f});
    return Single("PickupDress", std::move(m));
}

ModelData BuildPickupBouquet() {
    MeshData m = MakeBouquetMesh(3.2f);
    // The slot colours follow the order of the bouquet mesh: flowers, leaves, ribbon.
    return Single("PickupBouquet", std::move(m), {Color::white(), Palette::Leaf, Palette::Pink});
}

ModelData BuildPickupHeels() {
    MeshData m;
    m.Append(Shoe(Palette::Pink, Color::white()), {-0.12f, 0, 0}, Quaternion::Euler(0, 12, 0));
    m.Append(Shoe(Palette::Pink, Color::white()), {0.12f, 0, 0.05f}, Quaternion::Euler(0, -12, 0));
    return Single("PickupHeels", std::move(m));
}

ModelData BuildPickupWings() {
    // A pair of spread angel wings under a golden halo, as she will wear them:
    // a fan of long feathers over a row of short ones, the right wing the left one mirrored.
    MeshData wing;
    const Vector3 root{-0.06f, 0, 0};
    for (int i = 0; i < 6; ++i) {
        // Angles are measured from straight up towards -x and run from 30 to 130 degrees, while
        // the feathers shorten from 0.46 to 0.21.
        float a = (30.0f + i * 20.0f) * Mathf::Deg2Rad;  // from up-and-out to down-and-out
        Vector3 d = Vector3{-std::sin(a), std::cos(a), -0.15f}.normalized();
        float length = 0.46f - i * 0.05f;
        // An ellipsoid is centred on its origin, so it is pushed out by half its length plus 0.02,
        // which leaves its inner tip just off the root. The rotation lays its long y axis along d.
        wing.Append(MakeEllipsoid(Vector3{0.05f, length * 0.5f, 0.014f}, 8, 5, Color::white()),
                    root + d * (length * 0.5f + 0.02f), Quaternion::FromToRotation(Vector3::up(), d));
    }
    for (int i = 0; i < 4; ++i) {
        float a = (40.0f + i * 24.0f) * Mathf::Deg2Rad;
        Vector3 d = Vector3{-std::sin(a), std::cos(a), -0.1f}.normalized();
        float length = 0.2f;
        // The short row is shifted 0.015 towards +z to lie in front of the long feathers and cover
        // their inner ends.
        wing.Append(MakeEllipsoid(Vector3{0.055f, length * 0.5f, 0.02f}, 8, 5, Palette::Pearl),
                    root + d * (length * 0.5f) + Vector3{0, 0, 0.015f}, Quaternion::FromToRotation(Vector3::up(), d));
    }
    MeshData m;
    m.Append(wing, {0, -0.05f, 0});
    // Scaling x by -1 makes the right wing from the same mesh, so `wing` must be complete, and not
    // moved from, before these two appends.
    m.Append(wing, {0, -0.05f, 0}, Quaternion::identity(), {-1, 1, 1});
    m.Append(MakeSphere(0.06f, 10, 8, Palette::Pink), {0, -0.05f, 0.01f});
    m.Append(MakeTorus(0.13f, 0.022f, 20, 6, Palette::Gold), {0, 0.42f, 0}, Quaternion::Euler(-20, 0, 0));
    return Single("PickupWings", std::move(m));
}

ModelData BuildMudPuddle() {
    // A lumpy splat with a few bubbles.
    std::vector<Vector2> outline;
    for (int i = 0; i < 20; ++i) {
        float a = 2 * Mathf::PI * i / 20;
        // Two waves, of three and seven lobes, keep the radius between 0.61 and 0.99. Whole-number
        // multiples of the angle make the outline close without a step, and a radius above zero
        // keeps it from crossing itself.
        float r = 0.8f + 0.12f * std::sin(a * 3 + 0.5f) + 0.07f * std::sin(a * 7);
        outline.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    MeshData m = MakeExtrusion(outline, 0.05f, Palette::Mud, 80);
    // The outline is drawn in xy, so a quarter turn about x lays it flat. The lift of 0.025 is
    // half the thickness and puts the underside on y = 0.
    m = Transformed(m, {0, 0.025f, 0}, Quaternion::Euler(90, 0, 0));
    const Vector3 bubbles[3] = {{0.3f, 0.05f, 0.2f}, {-0.35f, 0.05f, -0.1f}, {0.05f, 0.05f, -0.4f}};
    // The bubbles shrink to 100%, 80% and 60%. Their centres lie at y = 0.05, level with the mud's
    // surface, so only the upper halves show.
    for (int i = 0; i < 3; ++i)
        m.Append(MakeEllipsoid(Vector3{0.12f, 0.06f, 0.12f} * (1.0f - 0.2f * i), 8, 4,
                               Color::Lerp(Palette::Mud, Color::white(), 0.15f)),
                 bubbles[i]);
    return Single("MudPuddle", std::move(m));
}

ModelData BuildDiamond() { return Single("Diamond", MakeGem(0.3f, 0.17f, 0.12f, 0.3f, 8, Palette::DiamondCyan)); }

}  // namespace engine
