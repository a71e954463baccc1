/*
 * Keeps a joint's rest pose and tells the physics world when its constraint must be rebuilt.
 * Setting the body, anchor or axis retakes the rest pose from where both objects stand, so place
 * them first. OnEnable registers the joint, OnDisable or the destructor withdraws it, and the
 * constraint itself is made in the world's next step.
 */
#include "engine/physics/Joint.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::~Joint() {
    if (world_) world_->RemoveJoint(this);
}

Rigidbody* Joint::connectedBody() const { return connected_.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    connected_ = Handle<Rigidbody>(body);
    // Tells a destroyed body, whose handle gives null, from none set: the world then makes no
    // constraint instead of holding the joint itself.
    hasConnected_ = body != nullptr;
    ConfigureFromCurrentPose();
}

void Joint::SetAnchor(const glm::vec3& localPoint) {
    anchor_ = localPoint;
    ConfigureFromCurrentPose();
}

void Joint::SetAxis(const glm::vec3& localAxis) {
    if (glm::length(localAxis) < 1e-6f) return;
    axis_ = glm::normalize(localAxis);
    ConfigureFromCurrentPose();
}

void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    SettingsChanged();
}

glm::quat Joint::ConnectedRotation() const {
    if (const Rigidbody* rb = connected_.Get()) return rb->transform().rotation();
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void Joint::ConfigureFromCurrentPose() {
    configured_ = true;
    const glm::vec3 pivot = transform().TransformPoint(anchor_);
    if (const Rigidbody* rb = connected_.Get())
        connectedAnchor_ = rb->transform().InverseTransformPoint(pivot);
    else
        connectedAnchor_ = pivot;
    restRotation_ = glm::normalize(glm::inverse(ConnectedRotation()) * transform().rotation());
    SettingsChanged();
}

glm::vec3 Joint::anchorWorld() const { return transform().TransformPoint(anchor_); }

glm::vec3 Joint::connectedAnchorWorld() const {
    if (const Rigidbody* rb = connected_.Get()) return rb->transform().TransformPoint(connectedAnchor_);
    return connectedAnchor_;
}

glm::quat Joint::rotationFromRest() const {
    // With all turns about one axis: a rest rotation of 20 degrees, the other side now at 40 and
    // the own object at 90 give 30.
    return glm::normalize(glm::inverse(ConnectedRotation() * restRotation_) * transform().rotation());
}

bool Joint::isConnected() const { return world_ && world_->JointConnected(this); }

void Joint::Awake() {
    // A setter called before Awake has already fixed the rest pose, which must stay.
    if (!configured_) ConfigureFromCurrentPose();
}

void Joint::OnEnable() { PhysicsWorld::Of(*this).AddJoint(this); }

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(this);
}

void Joint::SettingsChanged() {
    if (world_) world_->JointChanged(this);
}

}  // namespace engine
