#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMeshAgentId.h"

namespace engine {

class NavMeshData;
class NavMeshSurface;

// Walks its object over the active navigation mesh: it follows a path to its
// destination, drives the object's position and turns it toward its motion.
// It joins the mesh when enabled (at the nearest mesh point to where its
// object stands) and keeps trying each frame while it is not on one.
// Moving the object by other means warps the agent there.
class NavMeshAgent : public Behaviour {
public:
    float speed() const { return speed_; }                 // m/s
    void SetSpeed(float v);
    float angularSpeed() const { return angularSpeed_; }   // degrees per second
    void SetAngularSpeed(float v) { angularSpeed_ = v; }
    float acceleration() const { return acceleration_; }   // m/s²
    void SetAcceleration(float v);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float v) { stoppingDistance_ = v; }
    float radius() const { return radius_; }
    void SetRadius(float v);
    float height() const { return height_; }
    void SetHeight(float v);
    // Areas the agent may walk; the door bit lets it path through closed doors.
    int areaMask() const { return areaMask_; }
    void SetAreaMask(int mask);
    bool updateRotation = true;

    // False when the point is not near the mesh or the agent is not on one;
    // the destination is kept and requested again once the agent joins a mesh.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    void ResetPath();
    // Moves the agent and its object to the nearest mesh point; drops the path.
    bool Warp(const glm::vec3& position);
    // Moves by offset along the mesh surface; the mesh's edges stop it.
    void Move(const glm::vec3& offset);

    glm::vec3 velocity() const;
    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    float remainingDistance() const;

    NavMeshSurface* surface() const { return surface_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    void PreStep();
    void PostStep(float dt);
    bool TryAttach();
    void Detach();
    void PushParams();
    void WriteTransform(const glm::vec3& p);
    // The mesh data holding this agent, or null; an agent whose surface was
    // rebuilt under it (its id gone stale) leaves it here and joins again next frame.
    NavMeshData* Live();
    const NavMeshData* Live() const;

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.4f;
    float height_ = 1.8f;
    int areaMask_ = -1;
    bool hasDestination_ = false;
    glm::vec3 destination_{0.0f};
    NavMeshSurface* surface_ = nullptr;  // the surface whose crowd holds the agent
    NavMeshAgentId agentId_;
    glm::vec3 written_{0.0f};  // position last written to the transform
};

}  // namespace engine
