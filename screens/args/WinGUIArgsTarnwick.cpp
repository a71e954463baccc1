/*
 * Turns the optional base amount into a list of one int or an empty list, so an unset amount stays
 * distinct from zero.
 */
#include "screens/args/WinGUIArgsTarnwick.h"

#include "game/vocabulary/GUINamesTarnwick.h"

WinGUIArgsTarnwick::Params WinGUIArgsTarnwick::Write() const {
    if (!coin) return {};
    return {std::any(*coin)};
}

WinGUIArgsTarnwick WinGUIArgsTarnwick::Read(const Params* params) {
    const GUIParamsTarnwick list(GUINamesTarnwick::Win, params);
    WinGUIArgsTarnwick args;
    if (const int* coin = list.GetOptional<int>(0, "the base coins (int)")) args.coin = *coin;
    return args;
}
