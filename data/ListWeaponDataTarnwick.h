#pragma once
#include <memory>
#include <vector>

#include "data/WeaponDataTarnwick.h"

// A weapon id is an index into listWeapon; id 4 is the tutorial weapon.
class ListWeaponDataTarnwick {
public:
    static constexpr int TUTORIAL_WEAPON_ID = 4;
    std::vector<std::shared_ptr<WeaponDataTarnwick>> listWeapon;  // never null entries
};
