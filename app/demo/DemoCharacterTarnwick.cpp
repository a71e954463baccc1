/*
 * Fits a character with a model and a weapon, then starts attacks on request. Strike reports
 * whether CanActing allowed one, and the attack event sets an aim point before the base class
 * handles it.
 */
#include "app/demo/DemoCharacterTarnwick.h"

#include "characters/CharacterAttackerTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/GameObject.h"

void DemoCharacterTarnwick::Setup(CharacterFullBodyModelTarnwick& model, Team team,
                                  std::shared_ptr<WeaponDataTarnwick> weapon) {
    CurrentTeam = team;
    currentFullBodyModel = &model;
    GetAnimationController(&model);
    if (weapon) {
        EquipWeapon(std::move(weapon), false);
    } else {
        // Without weapon data the model is set up as a seeker with fixed damage and range.
        model.SetSeeker(kSeekerDamage, kSeekerRange);
        GetWeapon(&model);
    }
    isActiving = true;
}

bool DemoCharacterTarnwick::Strike() {
    if (!CanActing()) return false;
    StartAttack();
    return true;
}

void DemoCharacterTarnwick::OnAttackEvent() {
    // No target was met: a gun fires at the point its reach ends, straight ahead at chest height.
    if (attacker)
        attacker->hitedPos = transform().position() + glm::vec3(0, 1.2f, 0) + transform().forward() * attacker->range;
    CharacterTarnwick::OnAttackEvent();
}
