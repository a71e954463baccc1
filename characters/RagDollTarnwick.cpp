/*
 * Switches a body model between animation and physics, handing the motion of the pose over to the
 * rigid bodies. While the ragdoll is off, LateUpdate records the pose of each body's object;
 * TurnOnOff(true) turns the last two records into starting velocities. TurnOnOff(false) restores
 * the pose stored by Awake and discards the records, so a later switch cannot use motion from
 * before it. The sample vectors run parallel to rigids, so that list must keep its order and size
 * after Awake.
 */
#include "characters/RagDollTarnwick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace {
glm::vec3 Clamped(const glm::vec3& v, float limit) {
    // Shortens the vector but keeps its direction: a speed of 25 with a limit of 15 is scaled by
    // 0.6.
    const float len = glm::length(v);
    return len > limit ? v * (limit / len) : v;
}
}  // namespace

void RagDollTarnwick::Awake() {
    allColliders = gameObject()->GetComponentsInChildren<engine::Collider>(true);
    rigids = gameObject()->GetComponentsInChildren<engine::Rigidbody>(true);
    rest_.clear();
    for (engine::Rigidbody* rb : rigids) {
        engine::Transform& t = rb->transform();
        rest_.push_back({&t, t.localPosition(), t.localRotation(), t.localScale()});
    }
    // Comes after rest_ is filled, because both directions of the switch write stored values back
    // to the parts.
    TurnOnOff(active);
    if (mainRigids.empty() && !rigids.empty()) mainRigids.push_back(rigids.front());
}

void RagDollTarnwick::OnEnable() {
    // Awake has already applied the chosen starting state, and switching off here would undo a
    // ragdoll created active. Later enables return the model to its animated state.
    if (!created_) {
        created_ = true;
        return;
    }
    TurnOnOff(false);
}

void RagDollTarnwick::TurnOnOff(bool on) {
    active = on;
    if (on) {
        // The pose's motion over the last frame, before the bodies exist.
        const bool moving = samples_ >= 2 && sampleGap_ > 0.0f;
        // The parts keep the pose's places and turns, but not a squash or a
        // stretch of it: a body's shape stays as built.
        for (const Rest& r : rest_) r.transform->SetLocalScale(r.scale);
        for (std::size_t i = 0; i < rigids.size(); ++i) {
            engine::Rigidbody* rb = rigids[i];
            rb->SetUseGravity(true);
            rb->SetKinematic(false);
            rb->SetDetectCollisions(true);
            glm::vec3 v(0.0f), w(0.0f);
            if (moving && i < current_.size()) {
                // A part that moved 0.1 m in a 0.02 s frame starts at 5 m/s.
                v = (current_[i].position - previous_[i].position) / sampleGap_;
                glm::quat d = glm::normalize(current_[i].rotation * glm::inverse(previous_[i].rotation));
                // A quaternion and its negative are the same turn; a positive w picks the shorter
                // way, so 350 degrees one way becomes 10 the other.
                if (d.w < 0) d = -d;
                // Rounding can lift w slightly above 1, where acos would give NaN.
                const float angle = 2.0f * std::acos(std::min(1.0f, d.w));
                const glm::vec3 axis(d.x, d.y, d.z);
                if (glm::length(axis) > 1e-6f) w = glm::normalize(axis) * (angle / sampleGap_);
            }
            rb->SetVelocity(Clamped(v, kMaxStartSpeed));
            rb->SetAngularVelocity(Clamped(w, kMaxStartAngularSpeed));
        }
        SetColliderActive(true);
    } else {
        SetColliderActive(false);
        for (engine::Rigidbody* rb : rigids) {
            rb->SetUseGravity(false);
            rb->SetKinematic(true);
            rb->SetDetectCollisions(false);
            rb->SetVelocity(glm::vec3(0.0f));
            rb->SetAngularVelocity(glm::vec3(0.0f));
        }
        for (const Rest& r : rest_) {
            r.transform->SetLocalPosition(r.position);
            r.transform->SetLocalRotation(r.rotation);
            r.transform->SetLocalScale(r.scale);
        }
        ForgetTrack();
    }
    if (mainAnimator) mainAnimator->SetEnabled(!on);
}

void RagDollTarnwick::AddForce(const glm::vec3& force, engine::ForceMode mode) {
    for (engine::Rigidbody* rb : mainRigids)
        if (rb) rb->AddForce(force, mode);
}

void RagDollTarnwick::SetColliderActive(bool on) {
    for (engine::Collider* c : allColliders)
        if (c) c->SetEnabled(on);
}

void RagDollTarnwick::LateUpdate() {
    // Stops while the ragdoll is on, since the parts then follow the bodies and not the animation.
    if (!active) Track();
}

void RagDollTarnwick::Track() {
    const float dt = engine::Time::deltaTime();
    // A frame without elapsed time would leave a zero gap to divide by, so the earlier samples
    // stay.
    if (dt <= 0.0f) return;
    // The swap reuses the older buffer for the new sample, which is overwritten in full below.
    previous_.swap(current_);
    current_.resize(rigids.size());
    for (std::size_t i = 0; i < rigids.size(); ++i) {
        const engine::Transform& t = rigids[i]->transform();
        current_[i] = {t.position(), t.rotation()};
    }
    sampleGap_ = dt;
    ++samples_;
}

void RagDollTarnwick::ForgetTrack() {
    // The vectors keep their old contents; the count alone bars them until two new samples have
    // replaced both.
    samples_ = 0;
    sampleGap_ = 0.0f;
}
