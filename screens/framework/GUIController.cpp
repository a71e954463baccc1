/*
 * Finds screens by name, builds missing ones from their templates, and opens or closes them
 * through BaseGUI. Showing and hiding by name go through GetGUI, which keeps handles in listGuis;
 * when a screen has been destroyed its handle reads null and the next request builds it anew. A
 * new screen receives the camera, press feedback and setup before it is returned, so Open meets a
 * prepared screen.
 */
#include "screens/framework/GUIController.h"

#include "foundation/ButtonScale.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace FerroExtension::GUI {

void GUIController::RegisterTemplate(const std::string& name, engine::Prefab::Builder builder) {
    // The prefix is fixed here while lookups use UIPath, so the two must stay equal for these
    // templates to be found.
    engine::Resources::Register<engine::Prefab>("GUI/" + name,
                                                std::make_shared<engine::Prefab>(name, std::move(builder)));
}

void GUIController::SetUp() {
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    OnChangeScene();
}

void GUIController::Start() { HideAllGUI(); }

BaseGUI* GUIController::GetGUI(const std::string& guiName) {
    if (auto it = listGuis.find(guiName); it != listGuis.end())
        if (BaseGUI* gui = it->second.Get()) return gui;
    engine::Debug::Log("[GuiController] Instantiate GUI: " + guiName);
    auto prefab = engine::Resources::Load<engine::Prefab>(UIPath + guiName);
    if (!prefab) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*prefab, &transform());
    if (!copy) return nullptr;
    copy->SetName(guiName);
    BaseGUI* gui = copy->GetComponent<BaseGUI>();
    if (!gui) {
        engine::Debug::LogError("[GuiController] Template has no screen: " + guiName);
        // Nothing has been cached yet, so removing the copy leaves no trace of the failed request.
        engine::Destroy(copy);
        return nullptr;
    }
    if (engine::Canvas* c = gui->MainCanvas()) c->worldCamera = mainCamera;
    // The buttons reach the feedback at press time, so a later assignment still counts.
    for (ButtonScale* button : copy->GetComponentsInChildren<ButtonScale>(true))
        if (!button->onPressFeedback)
            button->onPressFeedback = [controller = engine::Handle<GUIController>(this)] {
                if (GUIController* c = controller.Get(); c && c->pressFeedback) c->pressFeedback();
            };
    // Stored before setup, so a SetUp run by the next call that asks for this name gets this
    // screen and not a second copy.
    listGuis[guiName] = gui;
    gui->EnsureSetUp();
    return gui;
}

BaseGUI* GUIController::FindOrReport(const std::string& guiName) {
    BaseGUI* gui = GetGUI(guiName);
    if (!gui) engine::Debug::LogError("[GuiController] Not exist GUI: " + guiName);
    return gui;
}

void GUIController::ShowGUI(const std::string& guiName) {
    OnShowRequested.Invoke(guiName);
    BaseGUI* gui = FindOrReport(guiName);
    if (!gui) return;
    engine::Debug::Log("[GuiController] Open gui: " + guiName);
    gui->Open(nullptr, nullptr);
}

void GUIController::ShowGUI(const std::string& guiName, const BaseGUI::Params& pars) {
    OnShowRequested.Invoke(guiName);
    BaseGUI* gui = FindOrReport(guiName);
    if (!gui) return;
    // The list is passed by address, so a screen that needs values after Open returns must copy
    // them.
    gui->Open(&pars, nullptr);
}

bool GUIController::Exists(const std::string& guiName) const {
    // A handle to a destroyed screen does not count; the template then decides.
    if (auto it = listGuis.find(guiName); it != listGuis.end() && it->second.Get()) return true;
    return engine::Resources::Load<engine::Prefab>(UIPath + guiName) != nullptr;
}

bool GUIController::ShowGUIInstead(BaseGUI& current, const std::string& guiName, const BaseGUI::Params* pars) {
    if (!Exists(guiName)) {
        // Raised here because this path never reaches ShowGUI, which raises it on the other path;
        // either way the request is announced once.
        OnShowRequested.Invoke(guiName);
        engine::Debug::LogError("[GuiController] Not exist GUI: " + guiName + " (" + current.gameObject()->name() +
                                " stays open)");
        return false;
    }
    current.Close(nullptr);
    if (pars) ShowGUI(guiName, *pars);
    else ShowGUI(guiName);
    return true;
}

void GUIController::HideGUI(const std::string& guiName) {
    // The lookup creates missing screens, so hiding a name not used before builds that screen and
    // then closes it.
    BaseGUI* gui = FindOrReport(guiName);
    if (!gui) return;
    gui->Close(nullptr);
}

void GUIController::HideAllGUI() {
    // Gathered first, so a screen that some Close override adds to listGuis is not closed in the
    // same pass.
    std::vector<BaseGUI*> guis;
    for (auto& [name, handle] : listGuis)
        if (BaseGUI* g = handle.Get()) guis.push_back(g);
    for (BaseGUI* g : guis) g->Close(nullptr);
}

// Hands the current camera to the live screens; those made later take it from mainCamera in
// GetGUI.
void GUIController::OnChangeScene() {
    if (findMainCamera) mainCamera = findMainCamera();
    for (auto& [name, handle] : listGuis)
        if (BaseGUI* g = handle.Get())
            if (engine::Canvas* c = g->MainCanvas()) c->worldCamera = mainCamera;
}

}  // namespace FerroExtension::GUI
