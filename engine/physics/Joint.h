#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the joints: holds the rigid body on its own object to another rigid
// body, or to the world when there is no connected body. The joint is part of
// its engine's physics world while it is enabled on an active object; its
// constraint exists in the simulation only while both bodies do (enabled, with
// a collider) and at least one of them is dynamic, and it comes back by itself
// when they are rebuilt (made kinematic or dynamic, switched off and on).
//
// Angles and limits are measured from the rest pose: the relative placement of
// the two bodies when the joint was configured (on creation, and whenever the
// connection, anchor or axis are set). Angles are in degrees.
class Joint : public Behaviour {
public:
    enum class Kind { Hinge, Character };

    ~Joint() override;
    virtual Kind kind() const = 0;

    // Null: held by the world. A connected body that is later destroyed leaves
    // the joint without a constraint (it does not fall back to the world).
    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    // The pivot, in the own object's local space (metres, before its scale).
    const glm::vec3& anchor() const { return anchor_; }
    void SetAnchor(const glm::vec3& localPoint);
    // The main axis in the own object's local space (need not be unit length;
    // a zero axis keeps the old one): the hinge axis, or the twist axis.
    const glm::vec3& axis() const { return axis_; }
    void SetAxis(const glm::vec3& localAxis);
    // False (the default): the two joined bodies pass through each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    // Where the other side holds the pivot: a point in the connected object's
    // local space, or in world space when held by the world. Set at configuration.
    const glm::vec3& connectedAnchor() const { return connectedAnchor_; }
    // Takes the current placement of both bodies as the rest pose.
    void ConfigureFromCurrentPose();

    // The pivot on each side, in world space; they meet while the joint holds.
    glm::vec3 anchorWorld() const;
    glm::vec3 connectedAnchorWorld() const;
    // The own object's rotation relative to its rest placement against the
    // other side, in the own object's local frame.
    glm::quat rotationFromRest() const;
    // A constraint is in the simulation right now.
    bool isConnected() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when a limit changes.
    void SettingsChanged();

private:
    friend class PhysicsWorld;
    glm::quat ConnectedRotation() const;  // world rotation of the other side (identity for the world)

    Handle<Rigidbody> connected_;
    bool hasConnected_ = false;  // a body was set, even if it is gone now
    glm::vec3 anchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    bool enableCollision_ = false;
    bool configured_ = false;
    glm::vec3 connectedAnchor_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // own rotation in the other side's frame, at rest
    PhysicsWorld* world_ = nullptr;
    void* record_ = nullptr;  // the world's record of this joint; owned by the world
};

}  // namespace engine
