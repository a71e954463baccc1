/*
 * Forwards identity queries to the owning GameObject. Without one, transformPtr gives null and
 * CompareTag false, while the other three require gameObject_ to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Transform* Component::transformPtr() const { return gameObject_ ? &gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->CompareTag(t); }

}  // namespace engine
