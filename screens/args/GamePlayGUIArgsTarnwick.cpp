/*
 * Packs the HUD's start-up values into a positional list and unpacks them again; the leading bool
 * decides whether the other five entries exist, so both sides must agree on order and exact types.
 */
#include "screens/args/GamePlayGUIArgsTarnwick.h"

#include "game/vocabulary/GUINamesTarnwick.h"

namespace {
using Characters = std::vector<CharacterTarnwick*>;
}

GamePlayGUIArgsTarnwick::Params GamePlayGUIArgsTarnwick::Write() const {
    if (!newGame) return {std::any(false)};
    // The weapon goes in for a seeker too, which keeps full health at position 5.
    return {std::any(true), std::any(hiders), std::any(seekers), std::any(team), std::any(weapon), std::any(fullHP)};
}

GamePlayGUIArgsTarnwick GamePlayGUIArgsTarnwick::Read(const Params* params) {
    const GUIParamsTarnwick list(GUINamesTarnwick::GamePlay, params);
    GamePlayGUIArgsTarnwick args;
    args.newGame = list.GetOr<bool>(0, "a bool (new game)", false);
    // A null or empty list also ends here, after one log line instead of six.
    if (!args.newGame) return args;
    if (auto* h = list.Get<Characters>(1, "the living hiders")) args.hiders = *h;
    if (auto* s = list.Get<Characters>(2, "the living seekers")) args.seekers = *s;
    args.team = list.GetOr<Team>(3, "a Team", Team::Hider);
    if (args.team == Team::Hider)
        if (auto* w = list.Get<std::shared_ptr<WeaponDataTarnwick>>(4, "a weapon record")) args.weapon = *w;
    args.fullHP = list.GetOr<float>(5, "a float (full health)", 0.0f);
    return args;
}
