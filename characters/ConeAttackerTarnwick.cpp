#include "characters/ConeAttackerTarnwick.h"

#include <vector>

#include "characters/CharacterTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/TransformExtension.h"
#include "game/vocabulary/TagNamesTarnwick.h"

namespace {

// What a ray of the fan may come back with (see CharacterAttackerTarnwick::Raycast).
bool Hittable(engine::Collider& c) {
    if (!c.CompareTag(TagNamesTarnwick::Attackable)) return false;
    const IAttackableObjectTarnwick* target = IAttackableObjectTarnwick::Of(c);
    return target && target->CanAttack();
}

}  // namespace

void ConeAttackerTarnwick::DetectAttack() {
    if (engine::Time::time() < lastTimeAttack + timeDelayAttack) return;
    // Most steps nothing hittable is within reach: one bounds query then
    // stands for the whole fan, whose rays could only come back empty.
    if (!engine::Physics::AnyWithin(transform().position(), range, attackLayer, Hittable)) return;
    for (const glm::vec3& direction : FerroExtension::TransformExtension::GetConeDirectionVectors(transform(), catchAngle, numOfRay)) {
        if (IAttackableObjectTarnwick* target = Raycast(direction)) catchedObject.emplace(target->GetID(), target);
    }
}

void ConeAttackerTarnwick::Attack() {
    lastTimeAttack = engine::Time::time();
    std::map<int, IAttackableObjectTarnwick::Ref> struck;
    struck.swap(catchedObject);
    for (const auto& [id, caught] : struck)
        // A caught object may have been destroyed since.
        if (IAttackableObjectTarnwick* target = caught.Get()) target->BeAttacked(Owner(), damage, AttackTypeTarnix::Kill);
}

void ConeAttackerTarnwick::SetOwner(CharacterTarnwick* newOwner) {
    CharacterAttackerTarnwick::SetOwner(newOwner);
    catchedObject.clear();
}

void ConeAttackerTarnwick::SetData(const WeaponDataTarnwick& data, bool isFullBody, std::function<void()> attackCallback) {
    CharacterAttackerTarnwick::SetData(data, isFullBody, std::move(attackCallback));
    timeDelayAttack = data.FireRate;
}

void ConeAttackerTarnwick::SetData(float newDamage, float attackRange) {
    CharacterAttackerTarnwick::SetData(newDamage, attackRange);
    timeDelayAttack = 1.0f;
}
