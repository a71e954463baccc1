#pragma once
#include "screens/args/GUIParamsTarnwick.h"

// The rate prompt's parameter list: none (the list is always empty).
struct RateGUIArgsTarnwick {
    FerroExtension::GUI::BaseGUI::Params Write() const { return {}; }
    static RateGUIArgsTarnwick Read(const FerroExtension::GUI::BaseGUI::Params*) { return {}; }
};
