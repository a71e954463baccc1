#pragma once
#include <memory>
#include <vector>

#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/args/GUIParamsTarnwick.h"

class CharacterTarnwick;
class WeaponDataTarnwick;

// The HUD's parameter list. A new game: [0] true, [1] the living hiders,
// [2] the living seekers, [3] the player's Team, [4] the hider's start weapon
// (read for a hider only; may be null), [5] full health. After a revive: [0] false.
// The characters are not owned; they live in the roster.
struct GamePlayGUIArgsTarnwick {
    using Params = GUIParamsTarnwick::Params;
    bool newGame = false;
    std::vector<CharacterTarnwick*> hiders;
    std::vector<CharacterTarnwick*> seekers;
    Team team = Team::Hider;
    std::shared_ptr<WeaponDataTarnwick> weapon;
    float fullHP = 0.0f;
    Params Write() const;
    // A list that is missing or wrong reads as the short (revive) form, logged.
    static GamePlayGUIArgsTarnwick Read(const Params* params);
};
