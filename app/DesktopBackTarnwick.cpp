#include "app/DesktopBackTarnwick.h"

#include "screens/AdBannerGUITarnwick.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "screens/framework/BaseGUI.h"
#include "screens/framework/GUIController.h"
#include "screens/GamePlayGUITarnwick.h"

namespace {
using FerroExtension::GUI::BaseGUI;
using FerroExtension::GUI::GUIController;

// The back or close buttons of the screens, by object name, first found wins.
const char* const kBackButtons[] = {"BackButton", "CloseButton", "RefuseButton", "LoseItButton", "ClaimButton"};
// Screens whose way back has another name: the prize box's done button reads "返回".
struct Named {
    const std::string* screen;
    const char* button;
};
const Named kNamedBackButtons[] = {{&GUINamesTarnwick::Prize, "HomeButton"}};

BaseGUI* OpenScreen(const std::string& name) {
    // The banner strip is no screen of its own to go back from: it takes no
    // touch and holds nothing, so the key and the pause see past it.
    if (name == AdBannerGUITarnwick::kName) return nullptr;
    GUIController* screens = GUIController::Ins();
    if (!screens) return nullptr;
    auto it = screens->listGuis.find(name);
    BaseGUI* gui = it == screens->listGuis.end() ? nullptr : it->second.Get();
    return gui && gui->isOpenning && gui->gameObject()->activeInHierarchy() ? gui : nullptr;
}

engine::Button* FindButton(engine::Transform& root, const std::string& name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject()->name() == name)
            if (auto* b = child->gameObject()->GetComponent<engine::Button>()) return b;
        if (engine::Button* b = FindButton(*child, name)) return b;
    }
    return nullptr;
}

bool Pressable(engine::Button* b) { return b && b->gameObject()->activeInHierarchy() && b->interactable() && b->enabled(); }
}  // namespace

void DesktopBackTarnwick::Update() {
    bool back = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    if (engine::InputSystem* input = engine::InputSystem::Current())
        back = back || input->GetGamepadButtonDown(engine::GamepadButton::Back);
    if (back) GoBack();
}

void DesktopBackTarnwick::OnApplicationPause(bool paused) {
    if (paused) PauseGame();
}

void DesktopBackTarnwick::OnApplicationFocus(bool focused) {
    if (!focused) PauseGame();
}

bool DesktopBackTarnwick::PressButtonOf(const std::string& screen, const std::string& button) {
    BaseGUI* gui = OpenScreen(screen);
    engine::Button* b = gui ? FindButton(gui->transform(), button) : nullptr;
    if (!Pressable(b)) return false;
    b->onClick.Invoke();
    return true;
}

bool DesktopBackTarnwick::PauseGame() {
    GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
    BaseGUI* hud = OpenScreen(GUINamesTarnwick::GamePlay);
    if (!game || !game->IsPlaying || !hud) return false;
    // Anything open over the game (the pause screen itself, the mini-map) already holds it.
    GUIController* screens = GUIController::Ins();
    for (auto& [name, handle] : screens->listGuis)
        if (name != GUINamesTarnwick::GamePlay && OpenScreen(name)) return false;
    if (auto* gameHud = dynamic_cast<GamePlayGUITarnwick*>(hud)) gameHud->OnPauseButtonClick();
    return OpenScreen(GUINamesTarnwick::Setting) != nullptr;
}

bool DesktopBackTarnwick::GoBack() {
    GUIController* screens = GUIController::Ins();
    if (!screens) return false;
    // Open screens, topmost first.
    std::vector<std::pair<int, std::string>> open;
    for (auto& [name, handle] : screens->listGuis)
        if (BaseGUI* gui = OpenScreen(name)) {
            const engine::Canvas* canvas = gui->MainCanvas();
            open.emplace_back(canvas ? canvas->sortingOrder : 0, name);
        }
    std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [order, name] : open) {
        for (const Named& n : kNamedBackButtons)
            if (*n.screen == name && PressButtonOf(name, n.button)) return true;
        for (const char* button : kBackButtons)
            if (PressButtonOf(name, button)) return true;
        if (name == GUINamesTarnwick::GamePlay && PauseGame()) return true;
        if (name == GUINamesTarnwick::Home) {
            engine::Debug::Log("Back on the home screen: quit");
            if (onQuit) onQuit();
            else engine::Application::Quit();
            return true;
        }
        // The topmost screen decides: a screen without a way back holds the key (a result screen, a deal).
        return false;
    }
    return false;
}
