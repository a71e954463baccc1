#include "app/ShowScreenTarnwick.h"

#include "screens/GUIController.h"
#include "screens/ScreenTemplatesTarnwick.h"

void ShowScreenTarnwick::Start() {
    auto* gui = FerroExtension::GUI::GUIController::Ins();
    if (!gui) return;
    const auto sample = ScreenTemplatesTarnwick::Sample(screenName);
    if (sample.empty()) gui->ShowGUI(screenName);
    else gui->ShowGUI(screenName, sample);
}
