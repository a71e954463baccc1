#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshAgentId.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshStatus.h"

namespace engine {

// Parameters of one crowd agent (metres, seconds).
struct NavMeshAgentParams {
    float radius = 0.4f;        // clamped to 0.01 .. 2 (the crowd's largest radius)
    float height = 1.8f;
    float speed = 3.5f;         // m/s
    float acceleration = 8.0f;  // m/s²
    int areaMask = -1;
};

// What a crowd agent is doing after an update.
struct NavMeshAgentState {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    bool onMesh = false;
    bool hasTarget = false;
    bool pathPending = false;
    float remainingDistance = 0.0f;
};

// One built navigation mesh with its query object, its crowd of agents and
// the polygons of each door. Not copyable; move it into a surface.
class NavMeshData {
public:
    // Most cells (width x depth) the build's voxel grid may have. A 400 m
    // square floor with walls (2000 x 2000 cells at 0.2 m) takes about 2 s and
    // 200 MB to build; a grid past the limit is refused, not attempted.
    static constexpr long long kMaxGridCells = 2048LL * 2048LL;
    // Most cells the grid may have from the lowest geometry to the highest
    // plus an agent's height: Recast keeps voxel heights in 13 bits.
    static constexpr int kMaxGridLayers = (1 << 13) - 1;

    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Replaces any earlier mesh (ids of its agents go stale). False, with
    // error() in words, when the geometry has nothing walkable, the grid
    // would pass its limits, a setting is out of range or a library step fails.
    // The run keeps what each distinct set of sources and settings built (the
    // data or the error), so building the same geometry again costs a copy
    // of the data, not a build.
    bool Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings);
    // How many builds have run in this process (a kept one reused is not a build).
    static long long BuildCount();
    // Drops every kept build (the next Build of any geometry builds again).
    static void ForgetBuilds();
    bool built() const;
    const std::string& error() const { return error_; }
    int polygonCount() const;
    // Names the built geometry: meshes built from the same sources and
    // settings (one kept build) share it, any other differs; 0 when none is
    // built. Door states are not part of it.
    std::uint64_t geometryId() const;

    // hit (optional, out) is always written; its status says how the query went.
    // source: in. maxDistance: in metres [Limit: >= 0, finite].
    bool SamplePosition(const glm::vec3& source, NavMeshHit* hit, float maxDistance, int areaMask) const;
    // True when blocked or failed (hit->status tells which); false when the ray reached target.
    bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit* hit, int areaMask) const;
    // path (optional, out) gets status, query detail and corners.
    bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath* path) const;

    // A closed door's polygons pass only masks with the door bit; an open one's pass the walkable bit too.
    void SetDoorOpen(int doorIndex, bool open);
    bool IsDoorOpen(int doorIndex) const;
    int doorCount() const;

    // Crowd. A call with a null, unknown or stale id (its agent removed, its
    // slot reused, the mesh rebuilt) logs an error and does nothing.
    // The id of the new agent, placed at the mesh point nearest position; null when none could be added.
    NavMeshAgentId AddAgent(const glm::vec3& position, const NavMeshAgentParams& params);
    // Whether id names an agent of this mesh now; never logs.
    bool HasAgent(NavMeshAgentId id) const;
    void RemoveAgent(NavMeshAgentId id);
    void UpdateAgent(NavMeshAgentId id, const NavMeshAgentParams& params);
    // False when the target is not near the mesh or the id is refused.
    bool SetAgentTarget(NavMeshAgentId id, const glm::vec3& target);
    void ClearAgentTarget(NavMeshAgentId id);
    // Moves the agent along the surface (walls stop it); returns the new
    // position, or the old one when the move fails.
    glm::vec3 MoveAgent(NavMeshAgentId id, const glm::vec3& offset);
    // A default state (not on the mesh) for a refused id.
    NavMeshAgentState AgentState(NavMeshAgentId id) const;
    // Stops the agent dead and drops its target.
    void StopAgent(NavMeshAgentId id);
    void UpdateCrowd(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace engine
