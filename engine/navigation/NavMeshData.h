#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

// Parameters of one crowd agent (metres, seconds).
struct NavMeshAgentParams {
    float radius = 0.4f;
    float height = 1.8f;
    float speed = 3.5f;
    float acceleration = 8.0f;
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
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Replaces any earlier mesh. False (with error set) when the geometry has
    // nothing walkable or a library step fails.
    bool Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings);
    bool built() const;
    const std::string& error() const { return error_; }
    int polygonCount() const;

    bool SamplePosition(const glm::vec3& source, NavMeshHit* hit, float maxDistance, int areaMask) const;
    bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit* hit, int areaMask) const;
    bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath* path) const;

    // A closed door's polygons pass only masks with the door bit; an open one's pass the walkable bit too.
    void SetDoorOpen(int doorIndex, bool open);
    bool IsDoorOpen(int doorIndex) const;
    int doorCount() const;

    // Crowd. Agent ids are crowd slots; -1 means none.
    int AddAgent(const glm::vec3& position, const NavMeshAgentParams& params);
    void RemoveAgent(int id);
    void UpdateAgent(int id, const NavMeshAgentParams& params);
    bool SetAgentTarget(int id, const glm::vec3& target);
    void ClearAgentTarget(int id);
    // Moves the agent along the surface (walls stop it); returns the new position.
    glm::vec3 MoveAgent(int id, const glm::vec3& offset);
    NavMeshAgentState AgentState(int id) const;
    // Stops the agent dead, target kept or not.
    void StopAgent(int id);
    void UpdateCrowd(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace engine
