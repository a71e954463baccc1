/*
 * Carries the optional revive flag as a list of one entry or none.
 */
#include "screens/args/LoseGUIArgsTarnwick.h"

#include "game/vocabulary/GUINamesTarnwick.h"

LoseGUIArgsTarnwick::Params LoseGUIArgsTarnwick::Write() const {
    if (!revive) return {};
    return {std::any(*revive)};
}

LoseGUIArgsTarnwick LoseGUIArgsTarnwick::Read(const Params* params) {
    const GUIParamsTarnwick list(GUINamesTarnwick::Lose, params);
    LoseGUIArgsTarnwick args;
    // An absent entry leaves revive unset without a log line; a non-bool is logged.
    if (const bool* revive = list.GetOptional<bool>(0, "a bool (revive on offer)")) args.revive = *revive;
    return args;
}
