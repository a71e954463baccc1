#pragma once
#include <memory>

#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/args/GUIParamsTarnwick.h"

class CharacterDataTarnwick;
class WeaponDataTarnwick;

// The role reveal's parameter list: [0] the Team, [1] the record (a seeker's
// CharacterDataTarnwick, a hider's WeaponDataTarnwick).
struct ShowRoleGUIArgsTarnwick {
    using Params = GUIParamsTarnwick::Params;
    Team team = Team::Seeker;
    std::shared_ptr<CharacterDataTarnwick> seeker;  // for Team::Seeker; may be null
    std::shared_ptr<WeaponDataTarnwick> weapon;     // for Team::Hider; may be null
    Params Write() const;
    // Null fields for entries that are missing or of the wrong type (logged).
    static ShowRoleGUIArgsTarnwick Read(const Params* params);
};
