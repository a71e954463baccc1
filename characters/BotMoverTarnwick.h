#pragma once
#include <glm/vec3.hpp>

#include "characters/NavMeshAgentControllerTarnwick.h"
#include "engine/core/Event.h"

// A bot's movement on the navigation mesh: destinations, random wandering
// within walkRadius, and reports when the agent starts or stops moving
// (moving: agent velocity longer than 0.1 m/s).
class BotMoverTarnwick : public NavMeshAgentControllerTarnwick {
public:
    float walkRadius = 8.0f;  // template: metres, > 0
    bool drawGizmos = false;
    engine::Event<> OnStopMove;
    engine::Event<> OnStartMove;
    bool isMoving = false;

    void Update() override;
    void SetDestination(const glm::vec3& point);
    void MoveToRandomPosition();
    // The nearest walkable mesh point within walkRadius of point, or point itself when there is none.
    glm::vec3 GetReachablePosition(const glm::vec3& point) const;
    void UpdateMoveSpeed(float speed);
    // Waits until the agent exists, then sets its speed.
    engine::Coroutine WaitGetNavMesh(float speed);
};
