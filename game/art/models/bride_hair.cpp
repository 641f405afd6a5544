// Hair styles around the head ellipsoid: a cap with the hairline raised
// at the front, plus the shape that makes each style readable from behind
// (the camera mostly sees the back of the head).
#include <cmath>

#include "game/art/models/person_parts.h"
#include "platform/core/mathf.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"

namespace engine {

namespace {

// A dome over the head whose rim sits `rimDegrees` below the equator at the
// sides, tipped back by `tiltDegrees` so the front rim rises to the forehead.
MeshData Cap(Vector3 radii, float rimDegrees, float tiltDegrees) {
    std::vector<Vector2> profile;
    const int steps = 7;
    for (int i = 0; i <= steps; ++i) {
        float a = (-rimDegrees + (90.0f + rimDegrees) * i / steps) * Mathf::Deg2Rad;
        profile.push_back({std::cos(a), std::sin(a)});
    }
    profile.back().x = 0;
    MeshData m = MakeLathe(profile, 16);
    return Transformed(m, Vector3::zero(), Quaternion::Euler(-tiltDegrees, 0, 0), radii);
}

MeshData Fringe(Vector3 c, Vector3 r) {
    MeshData m;
    const float xs[5] = {-0.55f, -0.28f, 0.0f, 0.28f, 0.55f};
    for (int i = 0; i < 5; ++i) {
        float x = xs[i];
        Vector3 at = c + Vector3{x * r.x, 0.62f * r.y, std::sqrt(std::max(0.0f, 1 - x * x - 0.38f)) * r.z * 1.02f};
        m.Append(MakeEllipsoid(Vector3{0.3f, 0.2f, 0.12f} * r.x, 6, 4), at, Quaternion::Euler(-20, 0, x * 40));
    }
    return m;
}

// A tail of hair through four points: full near its root, tapering to a tip.
MeshData Tail(Vector3 a, Vector3 b, Vector3 d, Vector3 e, float unit) {
    MeshData m;
    m.Append(MakeLimb(a, b, 0.38f * unit, 0.4f * unit, 10, 6));
    m.Append(MakeLimb(b, d, 0.4f * unit, 0.3f * unit, 10, 6));
    m.Append(MakeLimb(d, e, 0.3f * unit, 0.08f * unit, 10, 6));
    return m;
}

MeshData FlowerClip(Vector3 at, float size) {
    MeshData m;
    for (int i = 0; i < 5; ++i) {
        float a = 2 * Mathf::PI * i / 5;
        m.Append(MakeSphere(size * 0.5f, 6, 4), at + Vector3{std::cos(a), std::sin(a), 0} * (size * 0.6f));
    }
    return m;
}

}  // namespace

MeshData MakeHair(const PersonFrame& f, HairStyle style) {
    const Vector3 c = HeadCentre(f.rig, f.look), r = HeadRadii(f.rig, f.look);
    const Vector3 capRadii = Vector3::Scale(r, {1.1f, 1.09f, 1.1f});
    MeshData hair, accent;
    auto at = [&](float x, float y, float z) { return c + Vector3{x * r.x, y * r.y, z * r.z}; };
    switch (style) {
        case HairStyle::LongStraight: {
            hair.Append(Cap(capRadii, 12, 38), c + Vector3{0, 0.01f, -0.005f});
            hair.Append(Fringe(c, r));
            // Straight fall down the back to the shoulder blades.
            hair.Append(MakeRoundedBox(Vector3{1.9f, 2.6f, 0.7f} * r.x, 0.3f * r.x, 1), at(0, -1.05f, -0.62f),
                        Quaternion::Euler(-8, 0, 0));
            for (float s : {-1.0f, 1.0f})
                hair.Append(
                    MakeLimb(at(s * 0.92f, -0.1f, 0.1f), at(s * 1.0f, -1.9f, 0.25f), 0.24f * r.x, 0.16f * r.x, 8, 4));
            accent.Append(FlowerClip(at(-0.85f, 0.45f, 0.35f), 0.22f * r.x));
            break;
        }
        case HairStyle::Bun:
        case HairStyle::GreyBun: {
            hair.Append(Cap(capRadii, 10, 35), c + Vector3{0, 0.01f, -0.005f});
            hair.Append(MakeSphere(0.55f * r.x, 12, 8), at(0, 0.95f, -0.45f));
            accent.Append(MakeTorus(0.42f * r.x, 0.08f * r.x, 14, 5), at(0, 0.8f, -0.38f),
                          Quaternion::Euler(-25, 0, 0));
            if (style == HairStyle::Bun) {
                hair.Append(Fringe(c, r));
                for (float s : {-1.0f, 1.0f})
                    hair.Append(MakeLimb(at(s * 0.9f, 0.1f, 0.35f), at(s * 0.95f, -0.75f, 0.4f), 0.1f * r.x,
                                         0.07f * r.x, 6, 4));
            }
            break;
        }
        case HairStyle::Ponytail: {
            hair.Append(Cap(capRadii, 12, 40), c + Vector3{0, 0.01f, -0.005f});
            hair.Append(Fringe(c, r));
            hair.Append(
                Tail(at(0, 0.45f, -1.05f), at(0, -0.15f, -1.55f), at(0, -1.1f, -1.45f), at(0, -1.9f, -1.25f), r.x));
            accent.Append(MakeTorus(0.3f * r.x, 0.1f * r.x, 12, 5), at(0, 0.4f, -1.02f), Quaternion::Euler(60, 0, 0));
            break;
        }
        case HairStyle::Bob: {
            hair.Append(Cap(capRadii, 8, 30), c + Vector3{0, 0.01f, -0.005f});
            // A rounded shell down to the chin, open in front of the face.
            std::vector<Vector2> shell{{0.96f, -0.78f}, {1.12f, -0.62f}, {1.16f, -0.2f}, {1.14f, 0.2f}, {1.05f, 0.55f}};
            LatheOptions o;
            o.startDegrees = 125;
            o.endDegrees = 415;
            MeshData bob = MakeLathe(shell, 20, Color::white(), o);
            bob = DoubleSided(bob, 0.06f);
            hair.Append(bob, c, Quaternion::identity(), r);
            // A side-swept fringe.
            hair.Append(MakeEllipsoid(Vector3{0.7f, 0.28f, 0.2f} * r.x, 10, 6), at(0.15f, 0.62f, 0.78f),
                        Quaternion::Euler(-25, 0, -12));
            accent.Append(MakeRoundedBox(Vector3{0.5f, 0.12f, 0.12f} * r.x, 0.05f * r.x, 1), at(0.75f, 0.5f, 0.55f),
                          Quaternion::Euler(0, 40, 20));
            break;
        }
        case HairStyle::Braid: {
            hair.Append(Cap(capRadii, 12, 38), c + Vector3{0, 0.01f, -0.005f});
            hair.Append(Fringe(c, r));
            // One thick plait down the back: links that lean left and right
            // in turn and narrow towards the tie.
            constexpr int kLinks = 8;
            for (int i = 0; i < kLinks; ++i) {
                const float t = static_cast<float>(i) / (kLinks - 1);
                const float size = (0.34f - 0.14f * t) * r.x;
                hair.Append(MakeEllipsoid(Vector3{1.0f, 0.85f, 0.8f} * size, 8, 6),
                            at((i % 2 ? 0.12f : -0.12f) * (1 - t), 0.15f - 2.3f * t, -1.0f - 0.3f * std::sin(t * 2.2f)),
                            Quaternion::Euler(0, 0, i % 2 ? 28.0f : -28.0f));
            }
            accent.Append(MakeTorus(0.15f * r.x, 0.06f * r.x, 10, 4), at(0, -2.3f, -1.2f), Quaternion::Euler(80, 0, 0));
            accent.Append(FlowerClip(at(0, 0.5f, -1.02f), 0.2f * r.x));
            break;
        }
        case HairStyle::TwinBuns: {
            hair.Append(Cap(capRadii, 10, 35), c + Vector3{0, 0.01f, -0.005f});
            hair.Append(Fringe(c, r));
            for (float s : {-1.0f, 1.0f}) {
                hair.Append(MakeSphere(0.42f * r.x, 12, 8), at(s * 0.66f, 0.86f, -0.25f));
                accent.Append(MakeTorus(0.33f * r.x, 0.07f * r.x, 12, 5), at(s * 0.56f, 0.7f, -0.2f),
                              Quaternion::Euler(0, 0, s * 38));
            }
            break;
        }
        case HairStyle::SidePonytail: {
            hair.Append(Cap(capRadii, 12, 40), c + Vector3{0, 0.01f, -0.005f});
            hair.Append(Fringe(c, r));
            // Gathered low behind the right ear and brought over the shoulder
            // onto the front.
            const Vector3 root = at(0.85f, -0.15f, -0.45f);
            hair.Append(Tail(root, at(1.25f, -0.7f, 0.05f), at(1.2f, -1.45f, 0.55f), at(1.05f, -2.1f, 0.75f), r.x));
            accent.Append(MakeTorus(0.3f * r.x, 0.1f * r.x, 12, 5), root, Quaternion::Euler(35, 0, 50));
            break;
        }
        case HairStyle::CurlyBob: {
            hair.Append(Cap(capRadii, 8, 30), c + Vector3{0, 0.01f, -0.005f});
            // A shell under the curls, so no scalp shows between them.
            std::vector<Vector2> shell{{0.9f, -0.7f}, {1.02f, -0.5f}, {1.06f, -0.1f}, {1.04f, 0.3f}, {0.95f, 0.6f}};
            LatheOptions o;
            o.startDegrees = 140;
            o.endDegrees = 400;
            hair.Append(DoubleSided(MakeLathe(shell, 18, Color::white(), o), 0.05f), c, Quaternion::identity(), r);
            // Rows of curls round the head down to the chin, open over the face.
            const float rows[3] = {0.45f, -0.05f, -0.5f};
            for (int row = 0; row < 3; ++row)
                for (int step = 0; step < 12; ++step) {
                    const float deg = 150 + step * (240.0f / 11) + (row % 2) * 10.0f;
                    const float a = deg * Mathf::Deg2Rad, out = 1.1f - 0.05f * row;
                    hair.Append(MakeSphere(0.24f * r.x, 8, 6), at(std::cos(a) * out, rows[row], std::sin(a) * out));
                }
            for (float x : {-0.45f, 0.0f, 0.45f}) hair.Append(MakeSphere(0.28f * r.x, 8, 6), at(x, 0.95f, 0.15f));
            // A bow on the left side.
            for (float s : {-1.0f, 1.0f})
                accent.Append(MakeEllipsoid(Vector3{0.22f, 0.14f, 0.08f} * r.x, 8, 5),
                              at(-0.72f, 0.62f + s * 0.14f, 0.5f), Quaternion::Euler(0, -40, s * 30));
            break;
        }
        case HairStyle::ShortMale: {
            // Tipped back, so the front stops at the hairline, above his eyes.
            hair.Append(Cap(Vector3::Scale(r, {1.06f, 1.08f, 1.07f}), 5, -12), c + Vector3{0, 0.02f, -0.01f});
            hair.Append(MakeEllipsoid(Vector3{0.85f, 0.3f, 0.35f} * r.x, 10, 6), at(0.1f, 0.72f, 0.62f),
                        Quaternion::Euler(-30, 0, -8));
            break;
        }
    }
    MeshData out;
    out.Append(hair, {}, {}, Vector3::one(), 0);
    out.Append(accent, {}, {}, Vector3::one(), 1);
    return out;
}

}  // namespace engine
