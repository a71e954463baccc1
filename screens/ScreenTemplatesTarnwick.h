#pragma once
#include <string>
#include <vector>

#include "screens/framework/BaseGUI.h"

// Every screen template the game ships, by screen name: what the main scene
// registers and what --show-screen accepts. Each new screen adds itself here.
class ScreenTemplatesTarnwick {
public:
    // Registers every template ("GUI/" + name) on the current engine.
    static void RegisterAll();
    // The screen names, sorted.
    static std::vector<std::string> Names();
    static bool Has(const std::string& name);
    // The sample parameter list --show-screen opens the screen with (read
    // from the loaded catalog and progress); empty for an unknown name or a
    // screen that takes none.
    static FerroExtension::GUI::BaseGUI::Params Sample(const std::string& name);
};
