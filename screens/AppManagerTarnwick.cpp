/*
 * Sets the frame rate and shows the first screen, through the loading screen when the scene has
 * one.
 */
#include "screens/AppManagerTarnwick.h"

#include <string>

#include "data/DataManagerTarnwick.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/LoadingGUITarnwick.h"

namespace {
void Show(const std::string& name) {
    if (auto* screens = FerroExtension::GUI::GUIController::Ins()) screens->ShowGUI(name);
}
}  // namespace

const std::string& AppManagerTarnwick::FirstScreen() {
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    // Without a data manager the count is 0, which leads to the home screen; 2 keys do as well, 3
    // open the prize box.
    const int keys = data ? data->Key() : 0;
    return keys < ConstantsTarnwick::KEY_TO_OPEN_BOX ? GUINamesTarnwick::Home : GUINamesTarnwick::Prize;
}

void AppManagerTarnwick::Start() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    LoadingGUITarnwick* loading = LoadingGUITarnwick::Ins();
    if (!loading) {
        engine::Debug::LogError("[AppManager] no loading screen in the scene: the first screen opens at once");
        Show(FirstScreen());
        return;
    }
    // FirstScreen is called inside the callback, so the keys are counted when loading runs it and
    // not here at Start.
    loading->FirstLoad([] { Show(FirstScreen()); });
}

void AppManagerTarnwick::Update() {
    if (devKeys && engine::Input::GetKeyDown(engine::KeyCode::C)) Show(GUINamesTarnwick::Prize);
}
