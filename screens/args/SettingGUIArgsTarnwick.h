#pragma once
#include <any>

#include "screens/args/GUIParamsTarnwick.h"

// The settings screen's parameter list: one int, the role (0 settings from
// the home screen, anything else the pause screen of play; the in-game
// screen passes 1).
struct SettingGUIArgsTarnwick {
    static constexpr int kSettingsRole = 0;
    static constexpr int kPauseRole = 1;
    int type = kSettingsRole;

    FerroExtension::GUI::BaseGUI::Params Write() const { return {std::any(type)}; }
    // A missing or mistyped role is logged and reads as the settings role.
    static SettingGUIArgsTarnwick Read(const FerroExtension::GUI::BaseGUI::Params* params) {
        const GUIParamsTarnwick list("SettingGUI", params);
        return {list.GetOr<int>(0, "the role (int)", kSettingsRole)};
    }
};
