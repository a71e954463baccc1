#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Engine;
class Joint;
class Object;
class PhysicsDebugDraw;
class Rigidbody;

// One engine's physics: every collider in it, the simulation, the queries
// and the trigger bookkeeping. Owned by its engine (Engine::Service); steps
// once per fixed step in FramePhase::PhysicsStep and delivers trigger events
// right after the step, never from inside the simulation.
class PhysicsWorld {
public:
    // Steps with owner's fixed steps; made by owner.Service<PhysicsWorld>().
    explicit PhysicsWorld(Engine& owner);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world (for the static facade), made on first use.
    static PhysicsWorld& Current();
    // The world of the engine this object belongs to (the current one for an
    // object of no engine).
    static PhysicsWorld& Of(const Object& o);

    // Colliders join and leave as they are enabled and disabled.
    void Add(Collider* c);
    void Remove(Collider* c);
    // Shape, trigger flag or rigid body of the collider changed: rebuild its body.
    void Rebuild(Collider* c);
    void RebuildAll(const Rigidbody* rb);  // every collider on the rigid body's object

    // Joints join and leave as they are enabled and disabled; their
    // constraints are made at the next step once both bodies exist.
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    // Connection, pivot, axis or limits changed: make its constraint again.
    void JointChanged(Joint* j);
    bool JointConnected(const Joint* j) const;
    std::size_t jointCount() const;

    // One simulation step of dt seconds (in kSubsteps parts while dynamic
    // bodies exist), then trigger events.
    void Step(float dt);
    static constexpr int kSubsteps = 2;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, int layerMask);
    // Whether some collider on a layer in layerMask that passes `accept` may
    // be met by one of the rays Raycast(origin, d, maxDistance, layerMask) for
    // d in directions. Answered from the broadphase's bounds of the rays'
    // box: false proves that no such ray meets an accepted collider, true
    // proves nothing. A cheap test before rays whose hits count only on some
    // colliders.
    bool MayMeet(const glm::vec3& origin, const std::vector<glm::vec3>& directions, float maxDistance, int layerMask,
                 const std::function<bool(Collider&)>& accept);
    // Collide-and-slide of a character controller; returns CollisionFlags bits.
    int MoveCharacter(Collider* controller, const glm::vec3& offset, float slopeLimitDegrees, bool* grounded);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // [Limit: layer 0..31] Another layer is refused with an error line and meets nothing.
    int CollisionMaskOf(int layer) const;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);

    // Read from and written to the rigid body's simulated body, when it has one.
    bool ReadVelocity(const Rigidbody* rb, glm::vec3* linear, glm::vec3* angular) const;
    void WriteVelocity(const Rigidbody* rb, const glm::vec3& linear, const glm::vec3& angular);
    bool IsSleeping(const Rigidbody* rb) const;

    void SetDebugDraw(PhysicsDebugDraw* draw) { debugDraw_ = draw; }
    void DrawDebug();

    std::size_t colliderCount() const;

private:
    struct Impl;
    void SyncTransforms();
    void SyncJoints();
    void WriteBack();
    void WakeAround(const void* leaving);
    void RefreshFilters();
    std::unique_ptr<Impl> impl_;
    Engine& engine_;
    int hook_ = 0;
    int matrix_[32];
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    PhysicsDebugDraw* debugDraw_ = nullptr;
};

}  // namespace engine
