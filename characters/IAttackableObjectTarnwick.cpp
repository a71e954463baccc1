/*
 * Finds the attackable component for a collider by climbing its parents, and ties a remembered
 * target to the lifetime of its engine object.
 */
#include "characters/IAttackableObjectTarnwick.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

IAttackableObjectTarnwick* IAttackableObjectTarnwick::Of(const engine::Collider& collider) {
    for (const engine::Transform* t = &collider.transform(); t; t = t->parent())
        if (auto* a = t->gameObject()->GetComponent<IAttackableObjectTarnwick>()) return a;
    return nullptr;
}

// The cast reaches the engine object behind the interface, which the handle can watch; a null
// target makes a reference that reads as null.
IAttackableObjectTarnwick::Ref::Ref(IAttackableObjectTarnwick* target)
    : object_(dynamic_cast<engine::Object*>(target)), target_(target) {}
