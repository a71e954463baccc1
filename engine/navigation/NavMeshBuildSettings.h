#pragma once

namespace engine {

// Agent dimensions and voxel resolution of a navigation mesh build (metres, degrees).
struct NavMeshBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentClimb = 0.4f;   // highest step walked up
    float maxSlope = 45.0f;
    float cellSize = 0.2f;     // horizontal voxel size
    float cellHeight = 0.1f;   // vertical voxel size
};

}  // namespace engine
