#pragma once
#include <any>
#include <string>
#include <vector>

#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/args/GUIParamsTarnwick.h"

// The lucky spin's parameter list: [0] the name of the screen to go back to
// (the home screen or the shop).
struct LuckySpinGUIArgsTarnwick {
    std::string prevGUI = GUINamesTarnwick::Home;

    FerroExtension::GUI::BaseGUI::Params Write() const { return {std::any(prevGUI)}; }
    // A missing or mistyped entry is logged and reads as the home screen.
    static LuckySpinGUIArgsTarnwick Read(const FerroExtension::GUI::BaseGUI::Params* params) {
        LuckySpinGUIArgsTarnwick args;
        const GUIParamsTarnwick p(GUINamesTarnwick::LuckySpin, params);
        if (const std::string* name = p.Get<std::string>(0, "the screen to return to")) args.prevGUI = *name;
        return args;
    }
};
