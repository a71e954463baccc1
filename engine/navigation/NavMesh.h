#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

// Queries on the current engine's navigation mesh: that of the level scene
// loaded last (an older copy is about to be unloaded). Area masks hold one
// bit per area: walkable = area 0 (mask 1), doors = area 3 (mask 8).
class NavMesh {
public:
    static constexpr int WalkableArea = 0;
    static constexpr int DoorArea = 3;
    static constexpr int WalkableMask = 1 << WalkableArea;
    static constexpr int DoorMask = 1 << DoorArea;
    static constexpr int AllAreas = -1;
    static constexpr int kMaxDoors = 60;  // door areas are build area codes 1..60, below Recast's walkable code 63

    // Every query writes its optional out-parameter (hit, path) whatever the
    // answer, its status included: a query fails (status.failed) only when it
    // could not be asked - no mesh, a source off the mesh, input that is not
    // finite, Detour refusing - and its other outputs are then empty.

    // Nearest mesh point within maxDistance metres [Limit: >= 0] of source on
    // an area of the mask. False when there is none (the query still succeeded) or it failed.
    static bool SamplePosition(const glm::vec3& source, NavMeshHit* hit, float maxDistance, int areaMask);
    // Walks a straight line over the mesh surface from source towards target.
    // True when an edge of the mesh (a wall, a closed area) blocks it first, or
    // when the ray failed (hit->status.failed; it stops at source); false when
    // it reached target.
    static bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit* hit, int areaMask);
    // True when a path exists (complete or partial); path gets status, query
    // detail (why it is partial or invalid) and corners either way.
    static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath* path);
    // The active mesh's NavMeshData::geometryId; 0 with none.
    static std::uint64_t ActiveGeometryId();
};

}  // namespace engine
