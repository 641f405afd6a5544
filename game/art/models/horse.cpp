/*
 * Builds the horse's skeleton from a table of joints, then a skinned body and a separate saddle on
 * top of it. HorseJoints gives model-space positions, which BuildHorse turns into parent-relative
 * bones and also keeps in the map "at" for placing geometry and bone segments. Coat, mane, hooves
 * and eyes are skinned piece by piece and merged into one part with a slot each. The skeleton must
 * be complete before any skinning, because segments look their bones up by name.
 */
#include "game/art/models/horse.h"

#include <map>

#include "game/art/models/palette.h"
#include "game/art/models/person_parts.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"
#include "platform/render/geometry/skinning.h"

namespace engine {

namespace {

struct Joint {
    std::string name, parent;
    Vector3 at;
};

// A parent must stand before its children, because BuildHorse looks it up among the bones already
// added.
std::vector<Joint> HorseJoints() {
    std::vector<Joint> j{{"Hips", "", {0, 1.05f, -0.42f}},      {"Spine", "Hips", {0, 1.08f, -0.05f}},
                         {"Saddle", "Spine", {0, 1.3f, -0.1f}}, {"Chest", "Spine", {0, 1.1f, 0.32f}},
                         {"Neck", "Chest", {0, 1.2f, 0.45f}},   {"Head", "Neck", {0, 1.62f, 0.66f}},
                         {"Tail", "Hips", {0, 1.12f, -0.64f}}};
    for (float s : {-1.0f, 1.0f}) {
        std::string side = s < 0 ? ".L" : ".R";
        j.push_back({"FrontUpperLeg" + side, "Chest", {s * 0.14f, 0.95f, 0.34f}});
        j.push_back({"FrontLowerLeg" + side, "FrontUpperLeg" + side, {s * 0.14f, 0.52f, 0.37f}});
        j.push_back({"FrontFoot" + side, "FrontLowerLeg" + side, {s * 0.14f, 0.1f, 0.37f}});
        j.push_back({"BackUpperLeg" + side, "Hips", {s * 0.14f, 0.95f, -0.45f}});
        j.push_back({"BackLowerLeg" + side, "BackUpperLeg" + side, {s * 0.14f, 0.5f, -0.53f}});
        j.push_back({"BackFoot" + side, "BackLowerLeg" + side, {s * 0.14f, 0.1f, -0.49f}});
    }
    return j;
}

}  // namespace

ModelData BuildHorse() {
    ModelData model;
    model.name = "Horse";
    const std::vector<Joint> joints = HorseJoints();
    std::map<std::string, Vector3> at;
    for (const auto& j : joints) {
        SkeletonData::Bone b;
        b.name = j.name;
        b.parent = j.parent.empty() ? -1 : model.skeleton.Find(j.parent);
        // Subtracting the parent's position gives the local offset: the head at (0, 1.62, 0.66)
        // under the neck at (0, 1.2, 0.45) becomes (0, 0.42, 0.21).
        b.localPosition = j.at - (j.parent.empty() ? Vector3::zero() : at[j.parent]);
        model.skeleton.bones.push_back(b);
        at[j.name] = j.at;
    }
    const SkeletonData& rig = model.skeleton;
    // Each bone drives the segment to its next joint; the ends reach to the
    // muzzle, the tail tip and the ground.
    const std::map<std::string, std::string> next{
        {"Hips", "Spine"}, {"Spine", "Chest"}, {"Chest", "Neck"}, {"Neck", "Head"}};
    // Leg names are rewritten to find the next joint, so "FrontUpperLeg.L" ends at
    // "FrontLowerLeg.L" and "BackLowerLeg.R" at "BackFoot.R". The feet fall through to the last
    // branch, which goes 0.1 down from a joint at height 0.1 and so ends on the ground.
    auto segment = [&](const std::string& name) {
        BoneSegment s{rig.Find(name), at[name], at[name]};
        if (auto it = next.find(name); it != next.end())
            s.tail = at[it->second];
        else if (name == "Head")
            s.tail = s.head + Vector3{0, -0.12f, 0.3f};
        else if (name == "Tail")
            s.tail = s.head + Vector3{0, -0.42f, -0.16f};
        else if (name.find("UpperLeg") != std::string::npos)
            s.tail = at[std::string(name).replace(name.find("Upper"), 5, "Lower")];
        else if (name.find("LowerLeg") != std::string::npos)
            s.tail = at[std::string(name).replace(name.find("LowerLeg"), 8, "Foot")];
        else
            s.tail = s.head + Vector3{0, -0.1f, 0};
        return s;
    };
    // Takes the mesh by value and returns the weighted copy, so a piece can be skinned inside an
    // Append call. The short bone lists keep a piece from following bones it merely lies near.
    auto skin = [&](MeshData m, std::initializer_list<const char*> bones, float reach = 0.08f) {
        std::vector<BoneSegment> segs;
        for (const char* b : bones) segs.push_back(segment(b));
        SkinToSegments(m, segs, reach);
        return m;
    };

    MeshData coat, mane, hooves, eyes;
    // Three overlapping ellipsoids form the trunk. After the move by (0, 1.02, -0.05) the front
    // one is centred at z = 0.28, near the chest joint, and the back one at z = -0.43, near the
    // hips.
    MeshData barrel = MakeEllipsoid({0.24f, 0.25f, 0.52f}, 16, 10);
    barrel.Append(MakeEllipsoid({0.22f, 0.24f, 0.22f}, 12, 8), {0, -0.02f, 0.33f});
    barrel.Append(MakeEllipsoid({0.235f, 0.245f, 0.25f}, 12, 8), {0, 0.02f, -0.38f});
    coat.Append(skin(Transformed(barrel, {0, 1.02f, -0.05f}), {"Hips", "Spine", "Chest"}, 0.15f));
    coat.Append(skin(MakeLimb({0, 1.1f, 0.36f}, {0, 1.58f, 0.62f}, 0.13f, 0.09f, 12, 6), {"Chest", "Neck", "Head"}));
    MeshData head = MakeLimb({0, 1.68f, 0.62f}, {0, 1.5f, 0.93f}, 0.1f, 0.078f, 12, 6);
    for (float s : {-1.0f, 1.0f}) {
        head.Append(MakeCone(0.03f, 0.09f, 6), {s * 0.05f, 1.73f, 0.6f}, Quaternion::Euler(-10, 0, s * -12.0f));
        // With a single bone there is nothing to share out by distance, so the eye can be skinned
        // at the origin and moved afterwards. Pieces weighted to several bones are put in place
        // first.
        eyes.Append(skin(MakeSphere(0.022f, 6, 4), {"Head"}), {s * 0.08f, 1.65f, 0.73f});
    }
    coat.Append(skin(head, {"Head"}));
    for (float s : {-1.0f, 1.0f}) {
        std::string side = s < 0 ? ".L" : ".R";
        for (const char* end : {"Front", "Back"}) {
            std::string e = end;
            std::string upper = e + "UpperLeg" + side, lower = e + "LowerLeg" + side, foot = e + "Foot" + side;
            // The leg starts 0.08 above its joint, at y = 1.03, which is inside the barrel, so the
            // open join is hidden.
            MeshData leg = MakeLimb(at[upper] + Vector3{0, 0.08f, 0}, at[lower], 0.085f, 0.05f, 10, 6);
            leg.Append(MakeLimb(at[lower], at[foot], 0.048f, 0.04f, 10, 6));
            // The chest or hips bone is listed too, so that the top of the leg blends with the
            // barrel as it swings.
            coat.Append(skin(leg, {e == "Front" ? "Chest" : "Hips", upper.c_str(), lower.c_str(), foot.c_str()}));
            // The height of 0.1 equals that of the foot joint, so the hoof fills the space between
            // ground and joint.
            MeshData hoof = MakeFrustum(0.058f, 0.05f, 0.1f, 10);
            hooves.Append(skin(Transformed(hoof, {at[foot].x, 0, at[foot].z}), {foot.c_str()}));
        }
    }
    // Mane in soft pink tufts along the neck, a forelock and the tail.
    MeshData tufts;
    for (int i = 0; i < 6; ++i) {
        // Dividing by 5 takes t from 0 to exactly 1 over the six tufts. The added offset moves
        // them up and back from the neck's line, so the first is at (0, 1.3, 0.25) and the last at
        // (0, 1.76, 0.55).
        float t = i / 5.0f;
        Vector3 p = Vector3::Lerp({0, 1.26f, 0.3f}, {0, 1.72f, 0.6f}, t) + Vector3{0, 0.04f, -0.05f};
        tufts.Append(MakeEllipsoid({0.05f, 0.09f, 0.07f}, 8, 5), p, Quaternion::Euler(-40, 0, 0));
    }
    mane.Append(skin(tufts, {"Chest", "Neck", "Head"}));
    mane.Append(skin(MakeEllipsoid({0.05f, 0.04f, 0.07f}, 8, 5), {"Head"}), {0, 1.76f, 0.68f});
    // The mesh ends at (0, 0.68, -0.82), close to the tail segment's tip at (0, 0.7, -0.8); move
    // one and the other should follow.
    mane.Append(skin(MakeLimb({0, 1.14f, -0.62f}, {0, 0.68f, -0.82f}, 0.075f, 0.035f, 10, 6), {"Hips", "Tail"}));

    MeshData body;
    // Slots 0 to 3 must keep the order of the colours given to SkinnedPart below.
    body.Append(coat, {}, {}, Vector3::one(), 0);
    body.Append(mane, {}, {}, Vector3::one(), 1);
    body.Append(hooves, {}, {}, Vector3::one(), 2);
    body.Append(eyes, {}, {}, Vector3::one(), 3);
    model.parts.push_back(
        SkinnedPart("Body", std::move(body), {Palette::Ivory, Palette::Pink, Palette::Steel, Palette::EyeDark}));

    // Saddle in the bone's space: the seat's top is the bone's origin.
    MeshData leather, trim;
    leather.Append(MakeRoundedBox({0.36f, 0.07f, 0.42f}, 0.03f, 1), {0, -0.055f, 0});
    leather.Append(MakeRoundedBox({0.3f, 0.1f, 0.08f}, 0.03f, 1), {0, -0.01f, 0.18f});
    for (float s : {-1.0f, 1.0f})
        trim.Append(MakeTorus(0.04f, 0.008f, 10, 4), {s * 0.22f, -0.3f, 0}, Quaternion::Euler(0, 0, 90));
    // The 1.15 stretch along z makes the ring an oval, 0.19 to the side and 0.2185 to the front,
    // since the seat is longer than it is wide.
    trim.Append(MakeTorus(0.19f, 0.01f, 16, 4), {0, -0.06f, 0}, Quaternion::identity(), {1, 1, 1.15f});
    MeshData saddle;
    saddle.Append(leather, {}, {}, Vector3::one(), 0);
    saddle.Append(trim, {}, {}, Vector3::one(), 1);
    model.parts.push_back(LocalBonePart(HorseParts::Saddle, saddle, rig, "Saddle", {Palette::HotPink, Palette::Gold}));
    return model;
}

}  // namespace engine
