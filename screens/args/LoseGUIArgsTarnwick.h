#pragma once
#include <optional>

#include "screens/args/GUIParamsTarnwick.h"

// The lose screen's parameter list: [0] bool, true when a revive is on offer
// (absent: the buttons keep the layout of the last use).
struct LoseGUIArgsTarnwick {
    using Params = GUIParamsTarnwick::Params;
    std::optional<bool> revive;
    Params Write() const;
    static LoseGUIArgsTarnwick Read(const Params* params);
};
