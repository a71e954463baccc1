#pragma once
#include <limits>
#include <map>

#include "characters/CharacterAttackerTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"

// Melee: a fan of rays ahead. Every target a ray finds is caught (once, by
// its id) and struck at the next attack, even if it has left the fan since.
class ConeAttackerTarnwick : public CharacterAttackerTarnwick {
public:
    float catchAngle = 45.0f;  // half-width of the fan, degrees
    int numOfRay = 6;
    float timeDelayAttack = 1.0f;  // seconds between strikes
    float lastTimeAttack = -std::numeric_limits<float>::infinity();  // game clock
    std::map<int, IAttackableObjectTarnwick::Ref> catchedObject;  // by GetID, since the last strike

    void DrawDebug() override {}
    void DetectAttack() override;
    void Attack() override;
    void SetOwner(CharacterTarnwick* newOwner) override;
    void SetData(const WeaponDataTarnwick& data, bool isFullBody, std::function<void()> attackCallback) override;
    void SetData(float newDamage, float attackRange) override;
    void ResetState() override { catchedObject.clear(); }
};
