/*
 * Equips a character model: picks the attacker for a weapon, gives it the weapon's numbers, hides
 * the other attackers and records the choice in curAttacker and isMelee. SetWeapon also updates
 * the renderer's items and the animation set, while SetSeeker changes the attacker alone. Without
 * a matching attacker, curAttacker becomes null.
 */
#include "characters/CharacterModelTarnwick.h"

#include "characters/CharacterAnimationControllerTarnwick.h"
#include "characters/CharacterAttackerTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/GameObject.h"

namespace {
void ShowAttacker(CharacterAttackerTarnwick* a, bool on) {
    if (a && a->gameObject()->activeSelf() != on) a->gameObject()->SetActive(on);
}
}  // namespace

// Only the first item id is looked up; no ids, an unknown id or a null entry falls back to the
// general ranged attacker.
CharacterAttackerTarnwick* CharacterModelTarnwick::RangedFor(const WeaponDataTarnwick& data) const {
    if (!data.TurnOnItemId.empty())
        if (auto it = rangedForItem.find(data.TurnOnItemId.front()); it != rangedForItem.end() && it->second) return it->second;
    return range;
}

void CharacterModelTarnwick::ShowOnly(CharacterAttackerTarnwick* shown) {
    for (CharacterAttackerTarnwick* a : {meele, range}) ShowAttacker(a, a == shown);
    for (const auto& [item, a] : rangedForItem) ShowAttacker(a, a == shown);
    // If another attacker shares the shown one's object, the loops may have switched it off, so it
    // is switched on last. A null choice leaves them all hidden.
    ShowAttacker(shown, true);
}

void CharacterModelTarnwick::SetWeapon(const WeaponDataTarnwick& data, bool isFullBody, bool IsPlayer,
                                       std::function<void()> onAttack) {
    if (data.IsMeele) {
        if (meele) {
            meele->SetData(data, isFullBody, nullptr);
            // Has to follow SetData, which has just written the weapon's own damage; the weapon's
            // range stays.
            if (IsPlayer)
                meele->damage = isFullBody ? kPlayerMeleeDamage * CharacterAttackerTarnwick::kFullBodyDamageFactor
                                           : kPlayerMeleeDamage;
        }
        ShowOnly(meele);
        curAttacker = meele;
        isMelee = true;
    } else {
        CharacterAttackerTarnwick* ranged = RangedFor(data);
        if (ranged) ranged->SetData(data, isFullBody, std::move(onAttack));
        ShowOnly(ranged);
        curAttacker = ranged;
        isMelee = false;
    }
    if (mainRenderer) mainRenderer->SetWeapon(data.TurnOnItemId);
    if (animator) animator->SetAnimatorController(isFullBody ? data.FullBRunAnimator : data.HandRunAnimator);
}

void CharacterModelTarnwick::SetSeeker(float damage, float attackRange) {
    if (meele) meele->SetData(damage, attackRange);
    ShowOnly(meele);
    curAttacker = meele;
    isMelee = true;
}

void CharacterModelTarnwick::OnSpawn() {
    RecylableObject::OnSpawn();
    // A pooled model keeps its last local pose, so it is put back at its parent's origin. The
    // quaternion takes w first, which makes this the identity rotation.
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetLocalPosition(glm::vec3(0.0f));
}
