// How the navigation mesh is cut from the level's geometry: the size and
// reach of the agents it is made for and the resolution of the voxel grid.
#pragma once

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;     // walkable area keeps this far from edges and obstacles
    float agentHeight = 2.0f;     // clearance needed under anything overhead
    float agentClimb = 0.4f;      // highest step an agent walks up
    float agentMaxSlope = 45.0f;  // degrees; steeper surfaces are not walkable
    float cellSize = 0.2f;        // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.1f;      // vertical voxel size
    int maxAgents = 32;           // agents the crowd holds at once
};

}  // namespace engine
