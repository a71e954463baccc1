#include "app/ShowScreenTarnwick.h"

#include "screens/GUIController.h"

void ShowScreenTarnwick::Start() {
    if (auto* gui = FerroExtension::GUI::GUIController::Ins()) gui->ShowGUI(screenName);
}
