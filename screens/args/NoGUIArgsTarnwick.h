#pragma once
#include "screens/args/GUIParamsTarnwick.h"

// The parameter list of a screen that takes none (home, team selection, the
// prize box): always empty; anything given is ignored.
struct NoGUIArgsTarnwick {
    using Params = GUIParamsTarnwick::Params;
    Params Write() const { return {}; }
    static NoGUIArgsTarnwick Read(const Params*) { return {}; }
};
