#pragma once
#include <map>

#include "characters/CharacterAttackerTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"

// Everything attackable within `range` of the attacker, walls or not. No
// shipped weapon model carries one; its attack strikes what the last
// detection found, each object once.
class StraightWeaponTarnwick : public CharacterAttackerTarnwick {
public:
    void DrawDebug() override {}
    void DetectAttack() override;
    void Attack() override;
    void ResetState() override { found_.clear(); }

private:
    std::map<int, IAttackableObjectTarnwick::Ref> found_;  // by GetID, from the last detection
};
