/*
 * Registers the collider with its physics world while enabled and asks that world for a rebuild
 * when the shape changes. A null world_ means there is nothing to leave or rebuild.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Keeps the world from holding a pointer to a destroyed collider.
Collider::~Collider() {
    if (world_) world_->Remove(this);
}

void Collider::SetCenter(const glm::vec3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::SetTrigger(bool on) {
    // An unchanged value costs no rebuild.
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

void Collider::OnEnable() { PhysicsWorld::Of(*this).Add(this); }

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
}

void Collider::ShapeChanged() {
    if (world_) world_->Rebuild(this);
}

}  // namespace engine
