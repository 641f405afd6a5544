/*
 * Makes the meshes of a human body around the joints of a rig and weights them to its bones.
 * TorsoProfile gives an outline that MakeGarment revolves, flattens and skins, while the limbs are
 * tapered tubes strung from joint to joint. BuildHumanBody returns the pieces separately, so the
 * caller chooses a material for each. The shape passed in must be the one the rig was built from,
 * because the torso is sized from the shape while the limbs end at the rig's joints.
 */
#include "game/art/models/human_body.h"

#include <algorithm>
#include <cmath>

#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"

namespace engine {

std::vector<Vector2> TorsoProfile(const HumanShape& shape, const BodyLook& look) {
    const float k = shape.height / 1.7f;
    // Bride proportions: hips, a narrow waist, bust, shoulders.
    std::vector<Vector2> p =
        look.feminine
            ? std::vector<Vector2>{{0, 0.80f},      {0.09f, 0.805f}, {0.15f, 0.845f}, {0.165f, 0.91f}, {0.15f, 0.99f},
                                   {0.118f, 1.06f}, {0.122f, 1.12f}, {0.148f, 1.19f}, {0.152f, 1.25f}, {0.14f, 1.31f},
                                   {0.10f, 1.355f}, {0.05f, 1.38f},  {0, 1.385f}}
            : std::vector<Vector2>{{0, 0.80f},      {0.09f, 0.805f}, {0.145f, 0.845f}, {0.155f, 0.91f}, {0.15f, 0.99f},
                                   {0.145f, 1.06f}, {0.15f, 1.12f},  {0.16f, 1.19f},   {0.165f, 1.25f}, {0.16f, 1.31f},
                                   {0.11f, 1.355f}, {0.05f, 1.38f},  {0, 1.385f}};
    for (auto& q : p) {
        // Widths follow the hips up to height 1.05 and the shoulders from 1.17, blending in
        // between, and the test uses the table's heights before scaling. For the groom the point
        // (0.15, 1.12) has t = 0.583 and width 0.98 + 0.24 * 0.583 = 1.12, and becomes (0.183,
        // 1.219).
        float t = std::clamp((q.y - 1.05f) / 0.12f, 0.0f, 1.0f);
        float width = shape.hipWidth + (shape.shoulderWidth - shape.hipWidth) * t;
        q = {q.x * width * k, q.y * k};
    }
    return p;
}

Vector3 HeadCentre(const SkeletonData& rig, const BodyLook& look) {
    const float k = BonePosition(rig, "Head").y / 1.43f;
    // The lift grows with headScale as the radius does, so a bigger head rises instead of sinking
    // into the neck. At k = 1 and scale 1 the top is at 1.43 + 0.13 + 0.14 = 1.70, the full
    // height.
    return BonePosition(rig, "Head") + Vector3{0, 0.13f * k * look.headScale, 0.01f * k};
}

Vector3 HeadRadii(const SkeletonData& rig, const BodyLook& look) {
    const float k = BonePosition(rig, "Head").y / 1.43f;
    return Vector3{0.125f, 0.14f, 0.13f} * (k * look.headScale);
}

MeshData MakeGarment(const std::vector<Vector2>& profile, const SkeletonData& rig,
                     std::initializer_list<const char*> bones, Color color, int slices, float reach) {
    MeshData m = MakeLathe(profile, slices, color);
    // Flattened before skinning, so that the weights are measured on the final shape.
    m = Transformed(m, Vector3::zero(), Quaternion::identity(), {1, 1, kTorsoDepth});
    SkinToSegments(m, HumanSegments(rig, bones), reach);
    return m;
}

HumanBodyPieces BuildHumanBody(const SkeletonData& rig, const HumanShape& shape, const BodyLook& look) {
    const float k = shape.height / 1.7f;
    const float t = look.limbThickness * k;
    auto at = [&](const char* n) { return BonePosition(rig, n); };
    HumanBodyPieces out;

    out.head = MakeEllipsoid(HeadRadii(rig, look), 14, 10);
    out.head = Transformed(out.head, HeadCentre(rig, look));
    BindToBone(out.head, rig.Find("Head"));

    // The neck starts below the torso's top and ends inside the head, which hides both seams.
    out.neck = MakeLimb(at("Neck") - Vector3{0, 0.03f * k, 0}, at("Head") + Vector3{0, 0.05f * k, 0}, 0.045f * t,
                        0.042f * t, 10, 4);
    SkinToSegments(out.neck, HumanSegments(rig, {"Chest", "Neck", "Head"}));

    out.torso = MakeGarment(TorsoProfile(shape, look), rig,
                            {"Hips", "Spine", "Chest", "Neck", "UpperLeg.L", "UpperLeg.R"}, Color::white(), 16);
    if (look.belly > 0) {
        const float waist = 1.02f * k;
        // The bulge is a bell curve: the full belly at the waist and about 37 percent of it 0.14 *
        // k higher or lower, so the father's 0.07 falls to 0.026 there. The ramp over the first
        // 0.08 * k of z lets it start from nothing at the sides, without a step.
        Deform(out.torso, [&](Vector3 p) {
            float f = std::exp(-std::pow((p.y - waist) / (0.14f * k), 2.0f));
            if (p.z > 0) p.z += look.belly * f * std::min(1.0f, p.z / (0.08f * k));
            return p;
        });
    }

    for (const char* side : {".L", ".R"}) {
        const std::string s = side;
        auto b = [&](const char* base) { return std::string(base) + s; };
        Vector3 shoulder = at(b("UpperArm").c_str()), elbow = at(b("LowerArm").c_str()), wrist = at(b("Hand").c_str());
        MeshData arm = MakeLimb(shoulder, elbow, 0.046f * t, 0.036f * t, 8, 4);
        arm.Append(MakeLimb(elbow, wrist, 0.036f * t, 0.028f * t, 8, 4));
        // The strings made by b() live until the end of this statement, so the pointers must be
        // used within it and not stored.
        SkinToSegments(arm, HumanSegments(rig, {"Chest", b("Shoulder").c_str(), b("UpperArm").c_str(),
                                                b("LowerArm").c_str(), b("Hand").c_str()}));
        out.arms.Append(arm);

        Vector3 dir = (wrist - elbow).normalized();
        MeshData hand = MakeEllipsoid(Vector3{0.02f, 0.052f, 0.034f} * t, 8, 5);
        hand.Append(MakeLimb({0.0f, 0.0f, 0.02f * t}, {0.0f, 0.035f * t, 0.035f * t}, 0.011f * t, 0.009f * t, 5, 2));
        // The hand is modelled pointing up and then turned to carry on the forearm's line, so it
        // fits any arm drop.
        hand = Transformed(hand, wrist + dir * (0.045f * k), Quaternion::FromToRotation(Vector3::up(), dir));
        SkinToSegments(hand, HumanSegments(rig, {b("LowerArm").c_str(), b("Hand").c_str()}), 0.03f);
        out.hands.Append(hand);

        Vector3 hip = at(b("UpperLeg").c_str()), knee = at(b("LowerLeg").c_str()), ankle = at(b("Foot").c_str());
        MeshData leg = MakeLimb(hip, knee, 0.078f * t * shape.hipWidth, 0.052f * t, 9, 4);
        leg.Append(MakeLimb(knee, ankle, 0.05f * t, 0.033f * t, 9, 4));
        SkinToSegments(leg,
                       HumanSegments(rig, {"Hips", b("UpperLeg").c_str(), b("LowerLeg").c_str(), b("Foot").c_str()}));
        out.legs.Append(leg);

        // Sized by k and not t, so that thick limbs don't push the foot into the ground. The ankle
        // is at 0.08 * k and the centre 0.04 * k below it, so a half-height of 0.04 * k puts the
        // sole at y = 0.
        MeshData foot = MakeEllipsoid(Vector3{0.042f, 0.04f, 0.095f} * k, 8, 5);
        foot = Transformed(foot, ankle + Vector3{0, -0.04f * k, 0.05f * k});
        SkinToSegments(foot, HumanSegments(rig, {b("LowerLeg").c_str(), b("Foot").c_str()}), 0.03f);
        out.feet.Append(foot);
    }
    return out;
}

}  // namespace engine
