// The bride's extras: veil, bouquet, crown, wings, the veil rotor and the
// name flag.
#include <cmath>

#include "game/art/models/person_parts.h"
#include "platform/core/mathf.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"

namespace engine {

MeshData MakeVeil(const PersonFrame& f) {
    const Vector3 c = HeadCentre(f.rig, f.look), r = HeadRadii(f.rig, f.look);
    // Sheer cloth over the back of the head down past the shoulders.
    std::vector<Vector2> drape{{1.9f, -4.2f}, {1.75f, -3.2f}, {1.55f, -2.0f}, {1.32f, -0.8f},
                               {1.2f, 0.0f},  {1.13f, 0.5f},  {0.85f, 0.95f}, {0.45f, 1.12f}};
    LatheOptions o;
    o.startDegrees = 180;
    o.endDegrees = 360;
    MeshData cloth = MakeLathe(drape, 16, Color::white(), o);
    cloth = DoubleSided(cloth, 0.03f);
    MeshData m;
    m.Append(cloth, c + Vector3{0, 0, -0.01f}, Quaternion::identity(), r, 0);
    // A pearl tiara on the crown of the head.
    MeshData tiara = MakeTorus(0.9f, 0.07f, 20, 5);
    m.Append(tiara, c + Vector3{0, 0.7f * r.y, -0.05f * r.z}, Quaternion::Euler(-30, 0, 0), r, 1);
    for (int i = -2; i <= 2; ++i) {
        float a = (90 + i * 28) * Mathf::Deg2Rad;
        Vector3 p{std::cos(a) * 0.85f * r.x, 0.9f * r.y, std::sin(a) * 0.55f * r.z};
        m.Append(MakeSphere(0.1f * r.x, 6, 4), c + p, Quaternion::identity(), Vector3::one(), 1);
    }
    return m;
}

MeshData MakeBouquetMesh(float k) {
    MeshData flowers, leaves, ribbon;
    // Stems gathered in a ribbon; the handle centre is the origin.
    leaves.Append(MakeFrustum(0.018f * k, 0.03f * k, 0.14f * k, 8), {0, -0.08f * k, 0});
    ribbon.Append(MakeTorus(0.024f * k, 0.01f * k, 10, 5), {0, -0.01f * k, 0});
    ribbon.Append(MakeEllipsoid(Vector3{0.02f, 0.03f, 0.01f} * k, 6, 4), {0.02f * k, -0.03f * k, 0.02f * k},
                  Quaternion::Euler(0, 45, 30));
    // A dome of roses in three colours with leaves peeking out.
    const Color roseColors[3] = {Palette::Pink, Color::white(), Palette::Peach};
    const Vector3 top{0, 0.09f * k, 0};
    MeshData heart = MakeSphere(0.04f * k, 8, 6, Palette::HotPink);
    flowers.Append(heart, top + Vector3{0, 0.025f * k, 0});
    for (int i = 0; i < 7; ++i) {
        float a = 2 * Mathf::PI * i / 7;
        Vector3 d{std::cos(a) * 0.055f * k, 0, std::sin(a) * 0.055f * k};
        flowers.Append(MakeSphere(0.034f * k, 8, 6, roseColors[i % 3]), top + d);
        Vector3 leafAt = top + d * 1.45f + Vector3{0, -0.025f * k, 0};
        leaves.Append(MakeEllipsoid(Vector3{0.012f, 0.022f, 0.035f} * k, 6, 4), leafAt,
                      Quaternion::LookRotation(d.normalized()) * Quaternion::Euler(30, 0, 0));
    }
    MeshData m;
    m.Append(flowers, {}, {}, Vector3::one(), 0);
    m.Append(leaves, {}, {}, Vector3::one(), 1);
    m.Append(ribbon, {}, {}, Vector3::one(), 2);
    return m;
}

MeshData MakeCrown(float k) {
    MeshData gold, gems;
    const float radius = 0.085f * k;
    gold.Append(DoubleSided(MakeFrustum(radius, radius * 1.12f, 0.045f * k, 18, false), 0.006f * k));
    gold.Append(MakeTorus(radius, 0.008f * k, 18, 5));
    for (int i = 0; i < 5; ++i) {
        float a = 2 * Mathf::PI * i / 5 + Mathf::PI / 2;
        Vector3 d{std::cos(a), 0, std::sin(a)};
        Vector3 base = d * (radius * 1.1f) + Vector3{0, 0.04f * k, 0};
        gold.Append(MakeCone(0.02f * k, 0.055f * k, 6), base);
        gems.Append(MakeSphere(0.013f * k, 6, 4), base + Vector3{0, 0.06f * k, 0});
        gems.Append(MakeSphere(0.009f * k, 6, 4), d * (radius * 1.06f) + Vector3{0, 0.022f * k, 0});
    }
    MeshData m;
    m.Append(gold, {}, {}, Vector3::one(), 0);
    m.Append(gems, {}, {}, Vector3::one(), 1);
    return m;
}

MeshData MakeAngelWings(const PersonFrame& f) {
    const float k = f.shape.height / 1.7f;
    const Vector3 chest = BonePosition(f.rig, "Chest");
    // One wing (left, −x) as a fan of long feathers over a row of short ones;
    // the right wing is its mirror image.
    MeshData wing;
    const Vector3 root{-0.04f * k, 0.13f * k, -0.12f * k};
    for (int i = 0; i < 7; ++i) {
        float a = (25.0f + i * 17.0f) * Mathf::Deg2Rad;  // from up-and-out to down-and-out
        Vector3 d = Vector3{-std::sin(a), std::cos(a), -0.35f}.normalized();
        float length = (0.5f - i * 0.045f) * k;
        wing.Append(MakeEllipsoid(Vector3{0.045f * k, length * 0.5f, 0.012f * k}, 6, 5, Color::white()),
                    root + d * (length * 0.5f + 0.03f * k), Quaternion::FromToRotation(Vector3::up(), d));
    }
    for (int i = 0; i < 4; ++i) {
        float a = (35.0f + i * 22.0f) * Mathf::Deg2Rad;
        Vector3 d = Vector3{-std::sin(a), std::cos(a), -0.3f}.normalized();
        float length = 0.2f * k;
        wing.Append(MakeEllipsoid(Vector3{0.05f * k, length * 0.5f, 0.016f * k}, 6, 5, Palette::Pearl),
                    root + d * (length * 0.5f) + Vector3{0, 0, 0.012f * k},
                    Quaternion::FromToRotation(Vector3::up(), d));
    }
    MeshData m;
    m.Append(wing, chest);
    m.Append(wing, chest, Quaternion::identity(), {-1, 1, 1});
    return m;
}

MeshData MakeHelicopterRotor(float k) {
    MeshData blades, hub;
    for (int i = 0; i < 3; ++i) {
        float a = 120.0f * i;
        Quaternion turn = Quaternion::Euler(0, a, 0);
        blades.Append(MakeEllipsoid(Vector3{0.17f, 0.006f, 0.05f} * k, 10, 4), turn * Vector3{0.18f * k, 0, 0},
                      turn * Quaternion::Euler(0, 0, 4));
    }
    hub.Append(MakeSphere(0.03f * k, 8, 6));
    hub.Append(MakeCylinder(0.008f * k, 0.09f * k, 6), {0, -0.09f * k, 0});
    MeshData m;
    m.Append(blades, {}, {}, Vector3::one(), 0);
    m.Append(hub, {}, {}, Vector3::one(), 1);
    return m;
}

MeshData MakeNameFlag(float k) {
    MeshData pole, cloth, knob;
    const float height = 0.5f * k;
    pole.Append(MakeCylinder(0.008f * k, height, 6));
    knob.Append(MakeSphere(0.018f * k, 6, 4), {0, height + 0.01f * k, 0});
    // A waving rectangle on the right of the pole, uvs across it for the
    // flag picture and the name.
    const Vector2 size{0.34f * k, 0.22f * k};
    MeshData sheet = MakePlaneGrid(size, 6, 1);
    Deform(sheet, [&](Vector3 p) { return Vector3{p.x, p.z, 0.015f * k * std::sin(p.x / size.x * 6.0f)}; });
    // Pictures keep their top row at v = 0: the cloth's top edge.
    for (Vector2& uv : sheet.uvs) uv.y = 1 - uv.y;
    MeshData sides = DoubleSided(sheet, 0.003f * k);
    // Each face reads unmirrored: from behind her (the race camera) u runs
    // with x, from in front of her it runs against it.
    for (size_t i = 0; i < sides.uvs.size(); ++i)
        if (sides.normals[i].z > 0) sides.uvs[i].x = 1 - sides.uvs[i].x;
    cloth.Append(sides, {size.x * 0.5f + 0.008f * k, height - size.y * 0.5f, 0});
    MeshData m;
    m.Append(pole, {}, {}, Vector3::one(), 0);
    m.Append(cloth, {}, {}, Vector3::one(), 1);
    m.Append(knob, {}, {}, Vector3::one(), 2);
    return m;
}

}  // namespace engine
