/*
 * Keeps a body's settings and velocities, and hands changes to the PhysicsWorld of its engine. The
 * setters for mass, gravity, kinematic, collisions and frozen rotation store their value, then
 * have the colliders rebuilt through SettingsChanged. Velocity reads prefer the simulated body and
 * fall back to the stored fields when not live or when no body answers.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetMass(float kg) {
    mass_ = std::max(kg, 0.0001f);
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    SettingsChanged();
}

void Rigidbody::SetKinematic(bool on) {
    isKinematic_ = on;
    SettingsChanged();
}

void Rigidbody::SetDetectCollisions(bool on) {
    detectCollisions_ = on;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    SettingsChanged();
}

glm::vec3 Rigidbody::velocity() const {
    glm::vec3 v, w;
    if (live_ && PhysicsWorld::Of(*this).ReadVelocity(this, &v, &w)) return v;
    return velocity_;
}

glm::vec3 Rigidbody::angularVelocity() const {
    glm::vec3 v, w;
    if (live_ && PhysicsWorld::Of(*this).ReadVelocity(this, &v, &w)) return w;
    return angularVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    velocity_ = v;
    // WriteVelocity takes both parts, so the current spin is read back and passed along; the
    // stored one may be stale.
    if (live_) PhysicsWorld::Of(*this).WriteVelocity(this, velocity_, angularVelocity());
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (live_) PhysicsWorld::Of(*this).WriteVelocity(this, velocity(), angularVelocity_);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // Turned into newtons with the mass at this call: 2 m/s² on 3 kg adds 6.
            pendingForce_ += force * mass_;
            break;
        case ForceMode::Impulse:
            SetVelocity(velocity() + force / mass_);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            break;
    }
}

void Rigidbody::OnEnable() {
    live_ = true;
    PhysicsWorld::Of(*this).RebuildAll(this);
}

void Rigidbody::OnDisable() {
    // Read both before live_ is cleared; afterwards the getters return only the stored fields and
    // the simulated motion would be lost.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    live_ = false;
    PhysicsWorld::Of(*this).RebuildAll(this);
}

void Rigidbody::SettingsChanged() {
    if (!live_) return;
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    PhysicsWorld::Of(*this).RebuildAll(this);
}

}  // namespace engine
