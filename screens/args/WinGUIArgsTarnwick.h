#pragma once
#include <optional>

#include "screens/args/GUIParamsTarnwick.h"

// The win screen's parameter list: [0] optional int, the base amount of coins
// (replaces the screen's current amount).
struct WinGUIArgsTarnwick {
    using Params = GUIParamsTarnwick::Params;
    std::optional<int> coin;
    Params Write() const;
    static WinGUIArgsTarnwick Read(const Params* params);
};
