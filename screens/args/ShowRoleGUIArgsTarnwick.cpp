/*
 * Packs the team and the one record that belongs to it into a boxed list and unpacks them again.
 */
#include "screens/args/ShowRoleGUIArgsTarnwick.h"

#include "game/vocabulary/GUINamesTarnwick.h"

ShowRoleGUIArgsTarnwick::Params ShowRoleGUIArgsTarnwick::Write() const {
    if (team == Team::Hider) return {std::any(team), std::any(weapon)};
    return {std::any(team), std::any(seeker)};
}

ShowRoleGUIArgsTarnwick ShowRoleGUIArgsTarnwick::Read(const Params* params) {
    const GUIParamsTarnwick list(GUINamesTarnwick::ShowRole, params);
    ShowRoleGUIArgsTarnwick args;
    args.team = list.GetOr<Team>(0, "a Team", Team::Seeker);
    // The Seeker fallback looks just like a Seeker that was sent, so entry 0 is tested itself;
    // without this, entry 1 would be read for a team nobody gave.
    if (!list.Has(0) || !std::any_cast<Team>(&(*params)[0])) return args;
    if (args.team == Team::Hider) {
        if (auto* w = list.Get<std::shared_ptr<WeaponDataTarnwick>>(1, "a weapon record")) args.weapon = *w;
    } else if (auto* c = list.Get<std::shared_ptr<CharacterDataTarnwick>>(1, "a character record")) {
        args.seeker = *c;
    }
    return args;
}
