#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {
constexpr float kArrival = 0.05f;  // metres: closer than this to the destination counts as there
}

void NavMeshAgent::SetSpeed(float v) {
    speed_ = std::max(v, 0.0f);
    PushParams();
}
void NavMeshAgent::SetAcceleration(float v) {
    acceleration_ = std::max(v, 0.0f);
    PushParams();
}
void NavMeshAgent::SetRadius(float v) {
    radius_ = std::max(v, 0.01f);
    PushParams();
}
void NavMeshAgent::SetHeight(float v) {
    height_ = std::max(v, 0.01f);
    PushParams();
}
void NavMeshAgent::SetAreaMask(int mask) {
    areaMask_ = mask;
    PushParams();
    if (hasDestination_ && surface_) surface_->data().SetAgentTarget(crowdId_, destination_);
}

void NavMeshAgent::PushParams() {
    if (surface_) surface_->data().UpdateAgent(crowdId_, {radius_, height_, speed_, acceleration_, areaMask_});
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    destination_ = target;
    hasDestination_ = true;
    return surface_ && surface_->data().SetAgentTarget(crowdId_, target);
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (surface_) surface_->data().StopAgent(crowdId_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    hasDestination_ = false;
    Detach();
    WriteTransform(position);
    return isActiveAndEnabled() && TryAttach();
}

void NavMeshAgent::Move(const glm::vec3& offset) {
    if (!surface_) return;
    WriteTransform(surface_->data().MoveAgent(crowdId_, offset));
}

glm::vec3 NavMeshAgent::velocity() const {
    return surface_ ? surface_->data().AgentState(crowdId_).velocity : glm::vec3(0.0f);
}
bool NavMeshAgent::isOnNavMesh() const { return surface_ && surface_->data().AgentState(crowdId_).onMesh; }
bool NavMeshAgent::hasPath() const { return surface_ && surface_->data().AgentState(crowdId_).hasTarget; }
bool NavMeshAgent::pathPending() const { return surface_ && surface_->data().AgentState(crowdId_).pathPending; }
float NavMeshAgent::remainingDistance() const {
    return surface_ ? surface_->data().AgentState(crowdId_).remainingDistance : 0.0f;
}

void NavMeshAgent::OnEnable() {
    NavigationWorld::Of(*this).AddAgent(this);
    TryAttach();
}

void NavMeshAgent::OnDisable() {
    Detach();
    NavigationWorld::Of(*this).RemoveAgent(this);
}

bool NavMeshAgent::TryAttach() {
    if (surface_) return true;
    NavMeshSurface* s = NavigationWorld::Of(*this).activeSurface();
    if (!s) return false;
    const int id = s->data().AddAgent(transform().position(), {radius_, height_, speed_, acceleration_, areaMask_});
    if (id < 0) return false;
    surface_ = s;
    crowdId_ = id;
    WriteTransform(s->data().AgentState(id).position);
    if (hasDestination_) s->data().SetAgentTarget(id, destination_);
    return true;
}

void NavMeshAgent::Detach() {
    if (surface_) surface_->data().RemoveAgent(crowdId_);
    surface_ = nullptr;
    crowdId_ = -1;
}

void NavMeshAgent::WriteTransform(const glm::vec3& p) {
    transform().SetPosition(p);
    written_ = p;
}

void NavMeshAgent::PreStep() {
    if (!surface_) {
        TryAttach();
        return;
    }
    // Someone else moved the object: the agent follows it there.
    if (glm::distance(transform().position(), written_) > 1e-3f) {
        const bool keep = hasDestination_;
        const glm::vec3 dest = destination_;
        Warp(transform().position());
        if (keep) SetDestination(dest);
    }
}

void NavMeshAgent::PostStep(float dt) {
    if (!surface_) return;
    NavMeshData& data = surface_->data();
    NavMeshAgentState s = data.AgentState(crowdId_);
    WriteTransform(s.position);
    if (s.hasTarget && !s.pathPending && s.remainingDistance <= std::max(stoppingDistance_, kArrival)) {
        data.StopAgent(crowdId_);
        s.velocity = glm::vec3(0.0f);
    }
    const glm::vec3 flat(s.velocity.x, 0.0f, s.velocity.z);
    if (!updateRotation || glm::length(flat) < 0.05f) return;
    const glm::vec3 f = transform().forward();
    const float current = glm::degrees(std::atan2(f.x, f.z));
    const float wanted = glm::degrees(std::atan2(flat.x, flat.z));
    float delta = std::remainder(wanted - current, 360.0f);
    const float step = angularSpeed_ * dt;
    delta = std::clamp(delta, -step, step);
    transform().SetEulerAngles({0.0f, current + delta, 0.0f});
}

}  // namespace engine
