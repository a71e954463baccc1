/*
 * Ties one object to a crowd agent in the active surface's mesh data. PreStep joins the mesh, or
 * rejoins after a rebuild or an outside move; PostStep copies the crowd's position to the
 * transform, stops the agent on arrival and turns it. Settings and destination are kept here, so
 * they outlast the crowd slot and TryAttach can hand them over again. Positions are written
 * through WriteTransform, which lets PreStep tell the agent's own moves from others.
 */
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
constexpr float kArrival = 0.05f;         // metres: closer than this to the destination counts as there
constexpr float kMinSize = 0.01f;         // metres: smallest radius and height (the crowd rejects zero)
constexpr float kTurnMinSpeed = 0.05f;    // m/s: slower than this the agent keeps its heading (no spinning on the spot)
constexpr float kMovedByOthers = 1e-3f;   // metres the object may drift from where the agent put it before it counts as moved
}  // namespace

NavMeshData* NavMeshAgent::Live() {
    if (!surface_) return nullptr;
    // The id is checked before use because a rebuild retires its slot, and the mesh data logs an
    // error for a stale id.
    if (surface_->data().HasAgent(agentId_)) return &surface_->data();
    surface_ = nullptr;  // the mesh was rebuilt: its crowd no longer holds us
    agentId_ = {};
    return nullptr;
}

const NavMeshData* NavMeshAgent::Live() const {
    return surface_ && surface_->data().HasAgent(agentId_) ? &surface_->data() : nullptr;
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
    radius_ = std::max(v, kMinSize);
    PushParams();
}
void NavMeshAgent::SetHeight(float v) {
    height_ = std::max(v, kMinSize);
    PushParams();
}
void NavMeshAgent::SetAreaMask(int mask) {
    areaMask_ = mask;
    PushParams();
    // The target polygon is picked with the agent's own filter, so the new mask must be pushed
    // before the target is requested again.
    if (NavMeshData* d = Live(); d && hasDestination_) d->SetAgentTarget(agentId_, destination_);
}

void NavMeshAgent::PushParams() {
    if (NavMeshData* d = Live()) d->UpdateAgent(agentId_, {radius_, height_, speed_, acceleration_, areaMask_});
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // Stored before the mesh is checked, so TryAttach can request it later even when this call
    // returns false.
    destination_ = target;
    hasDestination_ = true;
    NavMeshData* d = Live();
    return d && d->SetAgentTarget(agentId_, target);
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (NavMeshData* d = Live()) d->StopAgent(agentId_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    // Cleared before TryAttach, which would otherwise request the old destination again.
    hasDestination_ = false;
    Detach();
    WriteTransform(position);
    return isActiveAndEnabled() && TryAttach();
}

void NavMeshAgent::Move(const glm::vec3& offset) {
    if (NavMeshData* d = Live()) WriteTransform(d->MoveAgent(agentId_, offset));
}

glm::vec3 NavMeshAgent::velocity() const {
    const NavMeshData* d = Live();
    return d ? d->AgentState(agentId_).velocity : glm::vec3(0.0f);
}
bool NavMeshAgent::isOnNavMesh() const {
    const NavMeshData* d = Live();
    return d && d->AgentState(agentId_).onMesh;
}
bool NavMeshAgent::hasPath() const {
    const NavMeshData* d = Live();
    return d && d->AgentState(agentId_).hasTarget;
}
bool NavMeshAgent::pathPending() const {
    const NavMeshData* d = Live();
    return d && d->AgentState(agentId_).pathPending;
}
float NavMeshAgent::remainingDistance() const {
    const NavMeshData* d = Live();
    return d ? d->AgentState(agentId_).remainingDistance : 0.0f;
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
    if (Live()) return true;
    NavMeshSurface* s = NavigationWorld::Of(*this).activeSurface();
    if (!s) return false;
    const NavMeshAgentId id = s->data().AddAgent(transform().position(), {radius_, height_, speed_, acceleration_, areaMask_});
    if (id.IsNull()) return false;
    surface_ = s;
    agentId_ = id;
    // Joining snaps to the nearest mesh point; recording that position keeps PreStep from taking
    // the snap for an outside move.
    WriteTransform(s->data().AgentState(id).position);
    if (hasDestination_) s->data().SetAgentTarget(id, destination_);
    return true;
}

void NavMeshAgent::Detach() {
    if (NavMeshData* d = Live()) d->RemoveAgent(agentId_);
    surface_ = nullptr;
    agentId_ = {};
}

void NavMeshAgent::WriteTransform(const glm::vec3& p) {
    transform().SetPosition(p);
    written_ = p;
}

void NavMeshAgent::PreStep() {
    if (!Live()) {
        TryAttach();
        return;
    }
    // Someone else moved the object: the agent follows it there.
    if (glm::distance(transform().position(), written_) > kMovedByOthers) {
        // Warp clears hasDestination_, so it is saved here and the destination is requested again
        // after the move.
        const bool keep = hasDestination_;
        const glm::vec3 dest = destination_;
        Warp(transform().position());
        if (keep) SetDestination(dest);
    }
}

void NavMeshAgent::PostStep(float dt) {
    NavMeshData* data = Live();
    if (!data) return;
    NavMeshAgentState s = data->AgentState(agentId_);
    WriteTransform(s.position);
    // With a stopping distance of 0 the agent stops within 0.05 m; with 1.5 it stops within 1.5 m.
    // hasDestination_ stays set, so rejoining a mesh requests the same point again.
    if (s.hasTarget && !s.pathPending && s.remainingDistance <= std::max(stoppingDistance_, kArrival)) {
        data->StopAgent(agentId_);
        // The state was read before the stop, so its velocity is cleared by hand; otherwise the
        // turn below could still run.
        s.velocity = glm::vec3(0.0f);
    }
    const glm::vec3 flat(s.velocity.x, 0.0f, s.velocity.z);
    if (!updateRotation || glm::length(flat) < kTurnMinSpeed) return;
    const glm::vec3 f = transform().forward();
    const float current = glm::degrees(std::atan2(f.x, f.z));
    const float wanted = glm::degrees(std::atan2(flat.x, flat.z));
    // Takes the short way round: from 170 to -170 degrees the difference of -340 becomes 20. At
    // 120 degrees per second and a dt of 0.05 the step is 6, so the heading becomes 176.
    float delta = std::remainder(wanted - current, 360.0f);
    const float step = angularSpeed_ * dt;
    delta = std::clamp(delta, -step, step);
    transform().SetEulerAngles({0.0f, current + delta, 0.0f});
}

}  // namespace engine
