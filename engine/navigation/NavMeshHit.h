#pragma once
#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshStatus.h"

namespace engine {

// Result of a mesh query: for SamplePosition the nearest mesh point; for
// Raycast the point where the ray stopped (the end point when unblocked).
struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};  // the blocking edge's normal for a blocked ray, else zero
    float distance = 0.0f;   // metres from the query's source
    int mask = 0;            // area bit of the polygon the result lies on
    bool hit = false;
    // How the query went. A ray: succeeded with hit set (blocked), succeeded
    // without (it reached its end), or failed (no mesh, source off the mesh,
    // bad input; hit is set then, the ray stopping where it stands).
    NavMeshStatus status;
};

}  // namespace engine
