/*
 * Catches targets with a fan of rays and strikes them together at the attack event. DetectAttack
 * fills a map of targets between strikes; Attack empties it and deals the damage. The time of the
 * last strike holds detection back for the weapon's delay.
 */
#include "characters/ConeAttackerTarnwick.h"

#include <vector>

#include "characters/CharacterTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Time.h"
#include "foundation/TransformExtension.h"

void ConeAttackerTarnwick::DetectAttack() {
    // With a delay of 0.5 and a strike at 10.0, detection resumes at 10.5. The initial minus
    // infinity lets the first detection run at once.
    if (engine::Time::time() < lastTimeAttack + timeDelayAttack) return;
    const std::vector<glm::vec3> fan =
        FerroExtension::TransformExtension::GetConeDirectionVectors(transform(), catchAngle, numOfRay);
    // Most steps nothing hittable is near the fan: its rays could only come back empty.
    if (!MayHit(fan)) return;
    for (const glm::vec3& direction : fan)
        if (IAttackableObjectTarnwick* target = Raycast(direction)) catchedObject.emplace(target->GetID(), target);
}

void ConeAttackerTarnwick::Attack() {
    lastTimeAttack = engine::Time::time();
    std::map<int, IAttackableObjectTarnwick::Ref> struck;
    // The map is emptied before any damage is dealt, so a hit that leads to ResetState or SetOwner
    // cannot clear the map being walked.
    struck.swap(catchedObject);
    for (const auto& [id, caught] : struck)
        // A caught object may have been destroyed since.
        if (IAttackableObjectTarnwick* target = caught.Get()) target->BeAttacked(Owner(), damage, AttackTypeTarnix::Kill);
}

void ConeAttackerTarnwick::SetOwner(CharacterTarnwick* newOwner) {
    CharacterAttackerTarnwick::SetOwner(newOwner);
    // Targets caught for the previous owner must not be struck in the new owner's name.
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
