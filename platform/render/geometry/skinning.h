// Rest poses of a rig in model space and smooth bone weights for meshes
// built around that rest pose.
#pragma once

#include <vector>

#include "platform/render/mesh_data.h"

namespace engine {

struct BonePose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

// Model-space rest pose of every bone, through the parent chain.
std::vector<BonePose> BindPoses(const SkeletonData& skeleton);

// A bone seen as the segment it drives: from its joint to the next joint.
struct BoneSegment {
    int bone = -1;
    Vector3 head;
    Vector3 tail;
};

// Binds every vertex to the nearest of the segments, up to four, with
// weights falling with distance so joints bend smoothly. Weights sum to 1.
// `reach`: the distance at which a second bone's share has fallen to about
// a sixteenth of the first (smaller is stiffer).
void SkinToSegments(MeshData& mesh, const std::vector<BoneSegment>& segments, float reach = 0.06f);

// Binds every vertex wholly to one bone.
void BindToBone(MeshData& mesh, int bone);

}  // namespace engine
