#include "characters/IAttackableObjectTarnwick.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

IAttackableObjectTarnwick* IAttackableObjectTarnwick::Of(const engine::Collider& collider) {
    for (const engine::Transform* t = &collider.transform(); t; t = t->parent())
        if (auto* a = t->gameObject()->GetComponent<IAttackableObjectTarnwick>()) return a;
    return nullptr;
}

IAttackableObjectTarnwick* IAttackableObjectTarnwick::FindLive(int id) {
    return dynamic_cast<IAttackableObjectTarnwick*>(engine::Object::FindById(id));
}
