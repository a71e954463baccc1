#pragma once
#include <memory>

#include "game/CollectableItemTarnwick.h"

class WeaponDataTarnwick;

// A weapon lying on the map. Only a hider takes it, and only when it can
// equip it then; otherwise (a seeker, a hider mid-attack) it stays. Whoever
// spawns it writes the weapon.
class CollectableWeaponTarnwick : public CollectableItemTarnwick {
public:
    std::shared_ptr<WeaponDataTarnwick> currentData;  // shared record; may be null until set

    void SetWeapon(std::shared_ptr<WeaponDataTarnwick> data) { currentData = std::move(data); }
    void OnHitCharacter(CharacterTarnwick* character) override;
};
