#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/navigation/NavMeshStatus.h"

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
    // Why the path is what it is: a partial path carries PartialResult and, when
    // that is the cause, TargetOffMesh, OutOfNodes or BufferTooSmall; an
    // invalid one is a failure whose detail says what was missing.
    NavMeshStatus query;
    std::vector<glm::vec3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
        query = NavMeshStatus{};
    }
};

}  // namespace engine
