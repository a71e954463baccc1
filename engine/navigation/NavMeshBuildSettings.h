#pragma once

namespace engine {

// What a navigation mesh is built for and how finely (metres, degrees). The
// agent's size shapes the mesh: it is eroded by agentRadius from walls and
// edges, leaves out places lower than agentHeight, and joins steps up to
// agentClimb. The cell sizes are the voxel grid the geometry is sampled on:
// smaller is more exact and slower (the build's cost grows with cells²).
struct NavMeshBuildSettings {
    float agentRadius = 0.4f;  // clearance kept from walls and edges [Limit: > 0]
    float agentHeight = 1.8f;  // headroom needed to stand [Limit: > 0]
    float agentClimb = 0.4f;   // highest step walked up [Limit: >= 0]
    float maxSlope = 45.0f;    // steepest walkable surface, degrees [Limit: 0 to 90]
    float cellSize = 0.2f;     // horizontal voxel size: half the agent radius keeps erosion exact [Limit: > 0]
    float cellHeight = 0.1f;   // vertical voxel size: a quarter of the climb, so steps round well [Limit: > 0]
    // Nodes one path search may open before it stops with the best partial
    // path (NavMeshStatus::OutOfNodes). 4096 covers the largest level's every
    // polygon several times over. [Limit: 4 to 65535]
    int searchNodes = 4096;
};

}  // namespace engine
