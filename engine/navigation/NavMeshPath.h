#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // the last corner is the target (on the mesh)
    PathPartial,   // the target cannot be reached; the path ends at the closest reachable point
    PathInvalid,   // no path: the source is not on the mesh
};

// A computed path: its status and its corners from the source to the end,
// both included. An invalid path has no corners.
class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace engine
