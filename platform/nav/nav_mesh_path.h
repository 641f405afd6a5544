// A path planned over the navigation mesh without an agent: whether it gets
// all the way to the goal, and its corners. Tools and checks use it to ask
// whether one place of a level can be walked to from another.
#pragma once

#include <vector>

#include "platform/core/vector.h"

namespace engine {

enum class NavMeshPathStatus {
    Complete,  // ends at the goal's point of the mesh
    Partial,   // ends short of the goal: the mesh there is cut off, or the goal is off the mesh
    Invalid,   // no path: no mesh, or the start is off it
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners;  // the start's point of the mesh first, where the path ends last

    bool complete() const { return status == NavMeshPathStatus::Complete; }
};

}  // namespace engine
