#pragma once
#include <functional>
#include <map>

#include "engine/core/Event.h"
#include "foundation/RecylableObject.h"

namespace engine {
class Transform;
}

class CharacterAnimationControllerTarnwick;
class CharacterAttackerTarnwick;
class ModelRendererTarnwick;
class WeaponDataTarnwick;

// A pooled character model, a full body or the player's first-person arms,
// with its renderer manager, animation driver and attack components. Every
// pointer is a part of this model (set by its template).
class CharacterModelTarnwick : public FerroExtension::Common::RecylableObject {
public:
    // The player's melee damage, dealt by its own attacker only (the shared
    // weapon record keeps its value for everyone else).
    static constexpr float kPlayerMeleeDamage = 1000.0f;

    engine::Event<> OnStartAttack, OnEndAttack;  // nothing raises them
    engine::Transform* fpsCFT = nullptr;   // first-person camera anchor (arms); may be null
    engine::Transform* faceCFT = nullptr;  // face anchor for the third-person camera; may be null
    ModelRendererTarnwick* mainRenderer = nullptr;
    CharacterAnimationControllerTarnwick* animator = nullptr;
    CharacterAttackerTarnwick* meele = nullptr;
    CharacterAttackerTarnwick* range = nullptr;  // may be null
    // Ranged components for particular weapons, by the weapon's first
    // TurnOnItemId (a bow shoots arrows where the guns fire bullets); any
    // other ranged weapon uses `range`.
    std::map<int, CharacterAttackerTarnwick*> rangedForItem;
    CharacterAttackerTarnwick* curAttacker = nullptr;
    bool isMelee = false;

    engine::Transform* FpsCFT() const { return fpsCFT; }
    engine::Transform* FaceCFT() const { return faceCFT; }
    ModelRendererTarnwick* MainRenderer() const { return mainRenderer; }
    bool IsMelee() const { return isMelee; }

    void SetWeapon(const WeaponDataTarnwick& data, bool isFullBody, bool IsPlayer, std::function<void()> onAttack);
    // The seeker's bare hands.
    void SetSeeker(float damage, float attackRange);
    // The ranged component that fires this weapon, or null.
    CharacterAttackerTarnwick* RangedFor(const WeaponDataTarnwick& data) const;

    void OnSpawn() override;

private:
    // Shows `shown` (may be null) and hides every other attack component.
    void ShowOnly(CharacterAttackerTarnwick* shown);
};
