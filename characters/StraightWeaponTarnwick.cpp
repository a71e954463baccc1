/*
 * Detection gathers the targets inside a sphere and signals each new one through the callback; the
 * attack then uses up that list. A target that enters the range between the two is not struck.
 */
#include "characters/StraightWeaponTarnwick.h"

#include "characters/CharacterTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/vocabulary/TagNamesTarnwick.h"

void StraightWeaponTarnwick::DetectAttack() {
    found_.clear();
    for (engine::Collider* c : engine::Physics::OverlapSphere(transform().position(), range, attackLayer)) {
        if (!c->CompareTag(TagNamesTarnwick::Attackable)) continue;
        IAttackableObjectTarnwick* target = IAttackableObjectTarnwick::Of(*c);
        if (!target || !target->CanAttack()) continue;
        if (!found_.emplace(target->GetID(), target).second) continue;  // two shapes of one object
        if (OnAttackableObjectInRange) OnAttackableObjectInRange();
    }
}

void StraightWeaponTarnwick::Attack() {
    std::map<int, IAttackableObjectTarnwick::Ref> struck;
    // Emptying found_ first means a second attack without a new detection strikes nothing, and a
    // BeAttacked that leads back to this object cannot change the map being walked.
    struck.swap(found_);
    for (const auto& [id, caught] : struck)
        if (IAttackableObjectTarnwick* target = caught.Get()) target->BeAttacked(Owner(), damage, AttackTypeTarnix::Kill);
}
