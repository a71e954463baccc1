#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

enum class ForceMode {
    Force,           // newtons, applied over the next step
    Acceleration,    // m/s², applied over the next step whatever the mass
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once whatever the mass
};

// Makes the colliders of its object one simulated body. Dynamic bodies are
// moved by the simulation and write their transform back after each step;
// kinematic bodies follow their transform and push dynamic ones. A body
// needs a collider on the same object to take part in the simulation; until
// it has one, velocity and forces are kept and applied once it does.
class Rigidbody : public Behaviour {
public:
    float mass() const { return mass_; }
    void SetMass(float kg);  // clamped to at least 0.0001
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool on);
    // Off: the body neither collides nor raises trigger events.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool on);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);
    // Share of the linear and of the angular velocity lost per second, in [0, 1]
    // (0, the default: none).
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    // Resistance to rolling on what it lies on, as a share of the contact's
    // friction (0, the default: a ball rolls on for ever).
    float rollingFriction() const { return rollingFriction_; }
    void SetRollingFriction(float share);
    // A dynamic body may sleep once it and everything jointed to or resting on
    // it have moved slower than these (m/s, rad/s) for two seconds; it wakes
    // when touched, pushed, moved or left without support. 0 (the default):
    // it never sleeps.
    float sleepSpeed() const { return sleepSpeed_; }
    float sleepAngularSpeed() const { return sleepAngularSpeed_; }
    void SetSleepThresholds(float speed, float angularSpeed);
    bool isSleeping() const;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    bool freezeRotation_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.0f;
    float rollingFriction_ = 0.0f;
    float sleepSpeed_ = 0.0f;
    float sleepAngularSpeed_ = 0.0f;
    // Kept here while no body exists, and read back from the body after each step.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};  // newtons for the next step
    bool live_ = false;             // between OnEnable and OnDisable
};

}  // namespace engine
