// The rig every person in the game shares: the standard bone names, the
// arms hanging at the sides, the feet at y = 0, facing +z, identity rest
// rotations (so a bone's local axes are the model's axes in the rest pose).
// The procedural clips bend bones from exactly this pose.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/render/geometry/skinning.h"

namespace engine {

struct HumanShape {
    float height = 1.7f;         // top of the head
    float shoulderWidth = 1.0f;  // relative to the bride's
    float hipWidth = 1.0f;       // relative to the bride's
    // Arms this far below horizontal: hanging, a few degrees out so the
    // hands clear the hips. The clips' arm poses assume arms down.
    float armDropDegrees = 84.0f;
};

// Bones in this order: "Hips", "Spine", "Chest", "Neck", "Head",
// "Shoulder.L", "UpperArm.L", "LowerArm.L", "Hand.L", the same ".R",
// "UpperLeg.L", "LowerLeg.L", "Foot.L", the same ".R". Left is −x.
SkeletonData BuildHumanSkeleton(const HumanShape& shape = {});

// Rest position of a bone in model space (zero when the rig lacks it).
Vector3 BonePosition(const SkeletonData& rig, const std::string& bone);

// The segments of the named bones of a human rig: joint to next joint,
// with the head, hands and feet extended to their ends.
std::vector<BoneSegment> HumanSegments(const SkeletonData& rig, std::initializer_list<const char*> bones);

}  // namespace engine
