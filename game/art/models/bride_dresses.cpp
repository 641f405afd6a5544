// Dresses, underwear and shoes: revolved around the torso axis in bride
// units, scaled to the person, and weighted so skirts swing with the hips
// and fitted parts follow the legs.
#include <algorithm>
#include <cmath>

#include "game/art/models/person_parts.h"
#include "platform/core/mathf.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"

namespace engine {

namespace {

// Bride-unit profile → the person's size, widened like the torso.
std::vector<Vector2> Fit(const PersonFrame& f, std::vector<Vector2> p) {
    const float k = f.shape.height / 1.7f;
    for (auto& q : p) {
        float t = std::clamp((q.y - 1.05f) / 0.12f, 0.0f, 1.0f);
        float width = f.shape.hipWidth + (f.shape.shoulderWidth - f.shape.hipWidth) * t;
        q = {q.x * width * k, q.y * k};
    }
    return p;
}

// A strapless fitted bodice from the waist up to the bust line.
std::vector<Vector2> Bodice() {
    return {{0.158f, 0.99f}, {0.126f, 1.06f},  {0.13f, 1.12f}, {0.157f, 1.19f},
            {0.161f, 1.25f}, {0.155f, 1.285f}, {0.125f, 1.29f}};
}

std::vector<Vector2> Join(std::vector<Vector2> skirt, const std::vector<Vector2>& top) {
    skirt.insert(skirt.end(), top.begin(), top.end());
    return skirt;
}

// Widens the skirt front to back from the torso's squash at the waist to
// `hemDepth` at the floor, so gowns look round, not flat.
void RoundSkirt(MeshData& m, const PersonFrame& f, float hemDepth) {
    const float waist = 0.99f * f.shape.height / 1.7f;
    Deform(m, [&](Vector3 p) {
        float t = std::clamp((waist - p.y) / waist, 0.0f, 1.0f);
        float depth = kTorsoDepth + (hemDepth - kTorsoDepth) * std::sqrt(t);
        p.z *= depth / kTorsoDepth;
        return p;
    });
}

MeshData Straps(const PersonFrame& f, float radius) {
    const float k = f.shape.height / 1.7f;
    MeshData m;
    for (float side : {-1.0f, 1.0f}) {
        Vector3 front{side * 0.085f * k * f.shape.shoulderWidth, 1.27f * k, 0.1f * k};
        Vector3 top{side * 0.095f * k * f.shape.shoulderWidth, 1.365f * k, 0};
        Vector3 back{side * 0.085f * k * f.shape.shoulderWidth, 1.27f * k, -0.1f * k};
        m.Append(MakeLimb(front, top, radius * k, radius * k, 4, 2));
        m.Append(MakeLimb(top, back, radius * k, radius * k, 4, 2));
    }
    SkinToSegments(m, HumanSegments(f.rig, {"Chest", "Neck"}));
    return m;
}

MeshData Sash(const PersonFrame& f, float y, float radius) {
    const float k = f.shape.height / 1.7f;
    MeshData m = MakeTorus(radius * k, 0.014f * k, 16, 4);
    m = Transformed(m, {0, y * k, 0}, Quaternion::identity(), {1, 1, kTorsoDepth});
    SkinToSegments(m, HumanSegments(f.rig, {"Hips", "Spine"}));
    return m;
}

constexpr std::initializer_list<const char*> kRigidSkirt = {"Hips", "Spine", "Chest"};

// A bow at the back of the waist, `size` times the small one.
MeshData BackBow(const PersonFrame& f, float size) {
    const float k = f.shape.height / 1.7f, u = k * size;
    MeshData bow;
    for (float side : {-1.0f, 1.0f})
        bow.Append(MakeEllipsoid(Vector3{0.06f, 0.035f, 0.02f} * u, 8, 4),
                   {side * 0.05f * u, 1.0f * k, -0.12f * k - 0.005f * (size - 1) * k},
                   Quaternion::Euler(0, 0, side * 20.0f));
    bow.Append(MakeSphere(0.022f * u, 6, 4), {0, 1.0f * k, -0.125f * k - 0.005f * (size - 1) * k});
    SkinToSegments(bow, HumanSegments(f.rig, {"Hips", "Spine"}));
    return bow;
}

}  // namespace

MeshData MakeUnderwear(const PersonFrame& f) {
    MeshData m;
    m.Append(MakeGarment(Fit(f, {{0.128f, 1.14f}, {0.155f, 1.19f}, {0.159f, 1.25f}, {0.15f, 1.27f}}), f.rig,
                         {"Spine", "Chest"}, Color::white(), 16));
    m.Append(MakeGarment(Fit(f, {{0.0f, 0.795f}, {0.095f, 0.80f}, {0.158f, 0.845f}, {0.172f, 0.91f}, {0.16f, 0.97f}}),
                         f.rig, {"Hips", "Spine", "UpperLeg.L", "UpperLeg.R"}, Color::white(), 16));
    m.Append(Straps(f, 0.007f));
    return m;
}

MeshData MakePlainDress(const PersonFrame& f) {
    // A simple knee-length slip dress with straps: clearly not yet a bride.
    MeshData m = MakeGarment(Fit(f, {{0.0f, 0.52f},
                                     {0.27f, 0.52f},
                                     {0.275f, 0.54f},
                                     {0.235f, 0.66f},
                                     {0.2f, 0.8f},
                                     {0.185f, 0.9f},
                                     {0.16f, 0.99f},
                                     {0.13f, 1.06f},
                                     {0.133f, 1.12f},
                                     {0.16f, 1.19f},
                                     {0.163f, 1.25f},
                                     {0.15f, 1.3f},
                                     {0.12f, 1.305f}}),
                             f.rig, {"Hips", "Spine", "Chest", "UpperLeg.L", "UpperLeg.R"}, Color::white(), 18, 0.08f);
    RoundSkirt(m, f, 0.85f);
    m.Append(Straps(f, 0.009f), {}, {}, Vector3::one(), 0);
    m.Append(Sash(f, 1.0f, 0.165f), {}, {}, Vector3::one(), 1);
    return m;
}

MeshData MakeBallGown(const PersonFrame& f) {
    // Full skirt in three tiers down to the floor.
    std::vector<Vector2> skirt{{0.0f, 0.02f},  {0.55f, 0.02f}, {0.575f, 0.06f}, {0.55f, 0.12f}, {0.52f, 0.26f},
                               {0.535f, 0.3f}, {0.47f, 0.34f}, {0.45f, 0.48f},  {0.46f, 0.52f}, {0.38f, 0.56f},
                               {0.32f, 0.7f},  {0.24f, 0.85f}, {0.18f, 0.95f}};
    MeshData m = MakeGarment(Fit(f, Join(skirt, Bodice())), f.rig, kRigidSkirt, Color::white(), 24);
    RoundSkirt(m, f, 0.95f);
    m.Append(Sash(f, 0.99f, 0.162f), {}, {}, Vector3::one(), 1);
    return m;
}

MeshData MakeMermaidDress(const PersonFrame& f) {
    // Hugs the hips and thighs, flares out below the knee.
    std::vector<Vector2> skirt{{0.0f, 0.02f},  {0.36f, 0.02f}, {0.375f, 0.05f}, {0.3f, 0.14f},   {0.21f, 0.28f},
                               {0.15f, 0.42f}, {0.16f, 0.56f}, {0.18f, 0.72f},  {0.185f, 0.84f}, {0.175f, 0.92f}};
    MeshData m = MakeGarment(Fit(f, Join(skirt, Bodice())), f.rig,
                             {"Hips", "Spine", "Chest", "UpperLeg.L", "UpperLeg.R"}, Color::white(), 24, 0.1f);
    RoundSkirt(m, f, 0.9f);
    // A lace band where the flare starts.
    const float k = f.shape.height / 1.7f;
    MeshData lace = MakeTorus(0.155f * k, 0.018f * k, 20, 6);
    lace = Transformed(lace, {0, 0.42f * k, 0}, Quaternion::identity(), {1, 1, 0.9f});
    SkinToSegments(lace, HumanSegments(f.rig, {"Hips", "UpperLeg.L", "UpperLeg.R"}), 0.1f);
    m.Append(lace, {}, {}, Vector3::one(), 1);
    return m;
}

MeshData MakeTrainDress(const PersonFrame& f) {
    // A-line skirt whose back sweeps out into a train along the floor.
    std::vector<Vector2> skirt{{0.44f, 0.02f}, {0.455f, 0.05f}, {0.4f, 0.3f},
                               {0.33f, 0.55f}, {0.25f, 0.78f},  {0.185f, 0.92f}};
    MeshData m = MakeGarment(Fit(f, Join(skirt, Bodice())), f.rig, kRigidSkirt, Color::white(), 24);
    RoundSkirt(m, f, 0.85f);
    const float k = f.shape.height / 1.7f;
    Deform(m, [&](Vector3 p) {
        float low = std::clamp((0.55f * k - p.y) / (0.53f * k), 0.0f, 1.0f);
        float r = std::sqrt(p.x * p.x + p.z * p.z);
        float back = r > 1e-4f ? std::max(0.0f, -p.z / r) : 0.0f;
        p.z -= 0.6f * k * low * low * back * back;
        return p;
    });
    m.Append(Sash(f, 0.99f, 0.162f), {}, {}, Vector3::one(), 1);
    m.Append(Straps(f, 0.008f), {}, {}, Vector3::one(), 0);
    return m;
}

MeshData MakeShortDress(const PersonFrame& f) {
    // A tulle tutu to mid-thigh with puff sleeves.
    std::vector<Vector2> skirt{{0.0f, 0.6f},   {0.27f, 0.6f},  {0.31f, 0.635f}, {0.28f, 0.68f},
                               {0.305f, 0.7f}, {0.27f, 0.76f}, {0.22f, 0.88f},  {0.175f, 0.95f}};
    MeshData m = MakeGarment(Fit(f, Join(skirt, Bodice())), f.rig,
                             {"Hips", "Spine", "Chest", "UpperLeg.L", "UpperLeg.R"}, Color::white(), 22, 0.08f);
    RoundSkirt(m, f, 0.9f);
    for (const char* side : {".L", ".R"}) {
        std::string s = side;
        Vector3 shoulder = BonePosition(f.rig, "UpperArm" + s), elbow = BonePosition(f.rig, "LowerArm" + s);
        Vector3 dir = (elbow - shoulder).normalized();
        const float k = f.shape.height / 1.7f;
        MeshData puff = MakeEllipsoid(Vector3{0.068f, 0.075f, 0.068f} * k, 10, 6);
        puff = Transformed(puff, shoulder + dir * (0.03f * k), Quaternion::FromToRotation(Vector3::up(), dir));
        SkinToSegments(puff, HumanSegments(f.rig, {"Chest", ("Shoulder" + s).c_str(), ("UpperArm" + s).c_str()}));
        m.Append(puff, {}, {}, Vector3::one(), 0);
    }
    m.Append(BackBow(f, 1), {}, {}, Vector3::one(), 1);
    return m;
}

MeshData MakeTeaDress(const PersonFrame& f) {
    // A bell skirt to mid-calf with a scalloped hem, a high sash and a big
    // bow at the back: the one gown that shows her ankles.
    std::vector<Vector2> skirt{{0.0f, 0.3f},   {0.42f, 0.3f},  {0.435f, 0.33f}, {0.41f, 0.42f},
                               {0.36f, 0.58f}, {0.29f, 0.74f}, {0.22f, 0.87f},  {0.175f, 0.95f}};
    MeshData m = MakeGarment(Fit(f, Join(skirt, Bodice())), f.rig,
                             {"Hips", "Spine", "Chest", "UpperLeg.L", "UpperLeg.R"}, Color::white(), 24, 0.08f);
    RoundSkirt(m, f, 0.9f);
    const float k = f.shape.height / 1.7f;
    // Scallops: the hem dips between twelve points round the skirt.
    Deform(m, [&](Vector3 p) {
        float low = std::clamp((0.4f * k - p.y) / (0.1f * k), 0.0f, 1.0f);
        float a = std::atan2(p.z, p.x);
        p.y -= 0.025f * k * low * std::fabs(std::sin(a * 6));
        return p;
    });
    m.Append(Sash(f, 1.06f, 0.135f), {}, {}, Vector3::one(), 1);
    m.Append(BackBow(f, 1.8f), {}, {}, Vector3::one(), 1);
    return m;
}

MeshData MakeTornDress(const PersonFrame& f) {
    // What is left after the shredder: a bodice and a ragged skirt.
    std::vector<Vector2> skirt{{0.3f, 0.58f}, {0.3f, 0.6f}, {0.26f, 0.72f}, {0.21f, 0.85f}, {0.175f, 0.94f}};
    MeshData m = MakeGarment(Fit(f, Join(skirt, Bodice())), f.rig, kRigidSkirt, Color::white(), 24);
    RoundSkirt(m, f, 0.85f);
    const float k = f.shape.height / 1.7f;
    Deform(m, [&](Vector3 p) {
        if (p.y < 0.61f * k) {
            float a = std::atan2(p.z, p.x);
            float jag = std::fabs(std::sin(a * 6.0f)) + 0.5f * std::fabs(std::sin(a * 11.0f + 1.3f));
            p.y -= jag * 0.09f * k;
        }
        return p;
    });
    m = DoubleSided(m, 0.004f * k);  // the ragged hem shows the inside
    return m;
}

MeshData MakeHeels(const PersonFrame& f) {
    const float k = f.shape.height / 1.7f;
    MeshData m;
    for (const char* side : {".L", ".R"}) {
        std::string foot = std::string("Foot") + side;
        Vector3 ankle = BonePosition(f.rig, foot);
        MeshData shoe;
        // A shell around the lower foot, a heel under the back, a bow on top.
        shoe.Append(MakeEllipsoid(Vector3{0.048f, 0.03f, 0.104f} * k, 12, 6), ankle + Vector3{0, -0.055f, 0.05f} * k);
        shoe.Append(MakeFrustum(0.012f * k, 0.022f * k, 0.05f * k, 8), ankle + Vector3{0, -0.08f, -0.03f} * k);
        MeshData bow;
        for (float s : {-1.0f, 1.0f})
            bow.Append(MakeEllipsoid(Vector3{0.018f, 0.01f, 0.012f} * k, 6, 4),
                       ankle + Vector3{s * 0.015f, -0.02f, 0.11f} * k);
        BindToBone(shoe, f.rig.Find(foot));
        BindToBone(bow, f.rig.Find(foot));
        m.Append(shoe, {}, {}, Vector3::one(), 0);
        m.Append(bow, {}, {}, Vector3::one(), 1);
    }
    return m;
}

}  // namespace engine
