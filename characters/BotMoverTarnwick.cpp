#include "characters/BotMoverTarnwick.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace {
constexpr float kMovingSpeed = 0.1f;       // m/s: faster than this the bot counts as moving
constexpr float kSameDestination = 0.01f;  // metres: a destination this close to the current one is that one
}

void BotMoverTarnwick::Update() {
    const bool moving = navMeshAgent && navMeshAgent->enabled() && glm::length(navMeshAgent->velocity()) > kMovingSpeed;
    if (moving == isMoving) return;
    isMoving = moving;
    if (moving)
        OnStartMove.Invoke();
    else
        OnStopMove.Invoke();
}

void BotMoverTarnwick::SetDestination(const glm::vec3& point) {
    if (!navMeshAgent) return;
    // A chase sets the destination every frame: a standing target needs no new path.
    if (glm::distance(navMeshAgent->destination(), point) < kSameDestination) return;
    navMeshAgent->SetDestination(point);
}

void BotMoverTarnwick::MoveToRandomPosition() {
    const glm::vec3 point = engine::Random::insideUnitSphere() * walkRadius + transform().position();
    engine::NavMeshHit hit;
    // No mesh point near enough: the bot keeps the destination it has.
    if (engine::NavMesh::SamplePosition(point, &hit, walkRadius, engine::NavMesh::WalkableMask))
        SetDestination(hit.position);
}

glm::vec3 BotMoverTarnwick::GetReachablePosition(const glm::vec3& point) const {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(point, &hit, walkRadius, engine::NavMesh::WalkableMask)) return hit.position;
    return point;
}

void BotMoverTarnwick::UpdateMoveSpeed(float speed) { StartCoroutine(WaitGetNavMesh(speed)); }

engine::Coroutine BotMoverTarnwick::WaitGetNavMesh(float speed) {
    // The agent may be added after this mover woke (a template built in steps).
    while (!navMeshAgent) {
        navMeshAgent = GetComponent<engine::NavMeshAgent>();
        if (!navMeshAgent) co_await engine::NextFrame{};
    }
    navMeshAgent->SetSpeed(speed);
}
