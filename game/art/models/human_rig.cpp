/*
 * Lays out a person's joints in model space, stores them as parent-relative bones and tells where
 * those bones are. BuildHumanSkeleton scales a layout 1.7 tall by the height, while the two width
 * factors only move joints sideways. BonePosition and HumanSegments read positions back through
 * BindPoses, so they need the finished rig but not the shape. HumanSegments turns bone names into
 * the segments that skinning weighs vertices against.
 */
#include "game/art/models/human_rig.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace engine {

namespace {

struct Joint {
    const char* name;
    const char* parent;
    Vector3 position;  // model space
};

Vector3 ArmDirection(float dropDegrees, float side) {
    // The angle is measured down from horizontal: 84 degrees on the right side gives about (0.105,
    // -0.995, 0), nearly straight down.
    float a = dropDegrees * Mathf::Deg2Rad;
    return {side * std::cos(a), -std::sin(a), 0};
}

}  // namespace

SkeletonData BuildHumanSkeleton(const HumanShape& shape) {
    const float k = shape.height / 1.7f;
    const float s = shape.shoulderWidth * k, w = shape.hipWidth * k;
    // Parents are listed before their children, since the loop that makes the bones finds a parent
    // among those already added.
    std::vector<Joint> joints{
        {"Hips", nullptr, {0, 0.90f * k, 0}},  {"Spine", "Hips", {0, 1.00f * k, 0}},
        {"Chest", "Spine", {0, 1.15f * k, 0}}, {"Neck", "Chest", {0, 1.36f * k, 0}},
        {"Head", "Neck", {0, 1.43f * k, 0}},
    };
    for (float side : {-1.0f, 1.0f}) {
        const char* sh = side < 0 ? "Shoulder.L" : "Shoulder.R";
        const char* ua = side < 0 ? "UpperArm.L" : "UpperArm.R";
        const char* la = side < 0 ? "LowerArm.L" : "LowerArm.R";
        const char* ha = side < 0 ? "Hand.L" : "Hand.R";
        Vector3 dir = ArmDirection(shape.armDropDegrees, side);
        // With the default shape the right arm starts at (0.16, 1.32, 0) and the wrist lies 0.26 +
        // 0.24 = 0.5 along it, at about (0.212, 0.823, 0).
        Vector3 upper{side * 0.16f * s, 1.32f * k, 0};
        Vector3 elbow = upper + dir * (0.26f * k);
        joints.push_back({sh, "Chest", {side * 0.04f * s, 1.33f * k, 0}});
        joints.push_back({ua, sh, upper});
        joints.push_back({la, ua, elbow});
        joints.push_back({ha, la, elbow + dir * (0.24f * k)});
    }
    for (float side : {-1.0f, 1.0f}) {
        const char* ul = side < 0 ? "UpperLeg.L" : "UpperLeg.R";
        const char* ll = side < 0 ? "LowerLeg.L" : "LowerLeg.R";
        const char* ft = side < 0 ? "Foot.L" : "Foot.R";
        joints.push_back({ul, "Hips", {side * 0.085f * w, 0.86f * k, 0}});
        joints.push_back({ll, ul, {side * 0.085f * w, 0.48f * k, 0}});
        joints.push_back({ft, ll, {side * 0.085f * w, 0.08f * k, 0}});
    }

    SkeletonData rig;
    for (const Joint& j : joints) {
        SkeletonData::Bone b;
        b.name = j.name;
        b.parent = j.parent ? rig.Find(j.parent) : -1;
        // The root's parent name is null, so it is made into a string only when a parent index was
        // found. Subtraction alone gives the local position because the rest rotations are
        // identity.
        Vector3 parentAt = b.parent >= 0 ? BonePosition(rig, j.parent) : Vector3::zero();
        b.localPosition = j.position - parentAt;
        rig.bones.push_back(b);
    }
    return rig;
}

Vector3 BonePosition(const SkeletonData& rig, const std::string& bone) {
    int i = rig.Find(bone);
    if (i < 0) return Vector3::zero();
    return BindPoses(rig)[i].position;
}

std::vector<BoneSegment> HumanSegments(const SkeletonData& rig, std::initializer_list<const char*> bones) {
    const std::vector<BonePose> poses = BindPoses(rig);
    // The head joint is at 1.43 * k, so its height gives back the scale the rig was built with.
    const float k = BonePosition(rig, "Head").y / 1.43f;
    auto at = [&](const std::string& n) {
        int i = rig.Find(n);
        return i >= 0 ? poses[i].position : Vector3::zero();
    };
    auto next = [](const std::string& n) -> std::string {
        if (n == "Hips") return "Spine";
        if (n == "Spine") return "Chest";
        if (n == "Chest") return "Neck";
        if (n == "Neck") return "Head";
        // The last two characters are taken as the side, so "UpperArm.L" splits into "UpperArm"
        // and ".L" and leads to "LowerArm.L". Names with no next joint, such as "Head" or
        // "Hand.L", give an empty string and get their ends further down.
        const std::string side = n.size() > 2 ? n.substr(n.size() - 2) : "";
        const std::string base = n.substr(0, n.size() - side.size());
        if (base == "Shoulder") return "UpperArm" + side;
        if (base == "UpperArm") return "LowerArm" + side;
        if (base == "LowerArm") return "Hand" + side;
        if (base == "UpperLeg") return "LowerLeg" + side;
        if (base == "LowerLeg") return "Foot" + side;
        return "";
    };
    std::vector<BoneSegment> out;
    for (const char* name : bones) {
        int i = rig.Find(name);
        // Names the rig lacks are skipped, so the result can be shorter than the list.
        if (i < 0) continue;
        BoneSegment seg{i, poses[i].position, poses[i].position};
        const std::string n = name;
        const std::string to = next(n);
        if (!to.empty()) {
            seg.tail = at(to);
        } else if (n == "Head") {
            seg.tail = seg.head + Vector3{0, 0.26f * k, 0};
        } else if (n.rfind("Hand", 0) == 0) {
            const std::string side = n.substr(4);
            // No joint lies beyond the wrist, so the segment goes on 0.1 * k in the direction from
            // elbow to wrist.
            seg.tail = seg.head + (seg.head - at("LowerArm" + side)).normalized() * (0.1f * k);
        } else if (n.rfind("Foot", 0) == 0) {
            seg.tail = seg.head + Vector3{0, -0.06f * k, 0.14f * k};
        }
        out.push_back(seg);
    }
    return out;
}

}  // namespace engine
