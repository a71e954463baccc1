/*
 * Holds what weapon attackers share: damage, reach, layer mask and the ray test for a target.
 * While active, each physics step hands over to the concrete weapon's DetectAttack. MayHit is the
 * cheap early check, and Raycast gives the final answer and notifies the listener.
 */
#include "characters/CharacterAttackerTarnwick.h"

#include "characters/CharacterTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/vocabulary/TagNamesTarnwick.h"

CharacterTarnwick* CharacterAttackerTarnwick::Owner() const { return owner.Get(); }

void CharacterAttackerTarnwick::SetOwner(CharacterTarnwick* newOwner) { owner = newOwner; }

void CharacterAttackerTarnwick::SetData(const WeaponDataTarnwick& data, bool isFullBody,
                                        std::function<void()> attackCallback) {
    // A weapon with Damage 50 deals 40 from a full-body model.
    damage = isFullBody ? data.Damage * kFullBodyDamageFactor : data.Damage;
    bulletSpeed = data.BulletSpeed;
    range = data.AttackRange;
    onAttack = std::move(attackCallback);
}

// Leaves bulletSpeed and onAttack as an earlier call set them.
void CharacterAttackerTarnwick::SetData(float newDamage, float attackRange) {
    damage = newDamage;
    range = attackRange;
}

namespace {

// What Raycast may come back with.
bool Hittable(engine::Collider& c) {
    // Has to accept whatever Raycast accepts; a stricter test would make MayHit rule out targets a
    // ray could find.
    if (!c.CompareTag(TagNamesTarnwick::Attackable)) return false;
    const IAttackableObjectTarnwick* target = IAttackableObjectTarnwick::Of(c);
    return target && target->CanAttack();
}

}  // namespace

bool CharacterAttackerTarnwick::MayHit(const std::vector<glm::vec3>& directions) {
    return engine::Physics::MayMeet(transform().position(), directions, range, attackLayer, Hittable);
}

IAttackableObjectTarnwick* CharacterAttackerTarnwick::Raycast(const glm::vec3& direction) {
    engine::RaycastHit hit;
    // Only the first shape on attackLayer counts, so an obstacle shields a target behind it only
    // if its own layer is in the mask.
    if (!engine::Physics::Raycast(transform().position(), direction, range, attackLayer, &hit)) return nullptr;
    if (!hit.collider->CompareTag(TagNamesTarnwick::Attackable)) return nullptr;
    IAttackableObjectTarnwick* target = IAttackableObjectTarnwick::Of(*hit.collider);
    if (!target || !target->CanAttack()) return nullptr;
    // Set before the callback so that a listener can already read the new point.
    hitedPos = hit.point;
    if (OnAttackableObjectInRange) OnAttackableObjectInRange();
    return target;
}

void CharacterAttackerTarnwick::SetLayer(std::initializer_list<int> layers) {
    SetLayer(std::vector<int>(layers));
}

void CharacterAttackerTarnwick::SetLayer(const std::vector<int>& layers) {
    // Replaces the old mask: layers 3 and 5 give 8 + 32 = 40, and an empty list leaves nothing to
    // hit.
    attackLayer = 0;
    for (int l : layers)
        if (l >= 0 && l < 32) attackLayer |= 1 << l;
}

void CharacterAttackerTarnwick::FixedUpdate() {
    if (isActiving) DetectAttack();
}
