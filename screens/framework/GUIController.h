#pragma once
#include "engine/core/Event.h"
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "foundation/Singleton.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Camera;
}

namespace FerroExtension::GUI {

// The screen manager: finds screens by name, creating each on first use from
// the template "GUI/" + name, and opens or closes them. There is no stack.
class GUIController : public Common::Singleton<GUIController> {
public:
    std::map<std::string, engine::Handle<BaseGUI>> listGuis;
    engine::Camera* mainCamera = nullptr;
    std::string UIPath = "GUI/";
    // Answers the scene's main camera; unset, the current mainCamera stays.
    std::function<engine::Camera*()> findMainCamera;
    // Every ShowGUI request by name, raised before the screen opens, also
    // for a name without a template (observers: the autopilot's report, the
    // stand-ins for screens still to come).
    engine::Event<const std::string&> OnShowRequested;
    // Run when any scaling button of a screen is pressed (the click sound and
    // the soft pulse); set by the main scene, may be empty.
    std::function<void()> pressFeedback;
    // The screens' rewarded ads: shows an ad for a placement and reports once
    // whether it was watched to the end. Set by the main scene while an ad
    // service exists; empty: rewards are granted at once (RewardedAdTarnwick).
    std::function<void(const std::string& placement, std::function<void(bool watched)> result)> rewardedAds;

    void SetUp() override;
    void Start() override;

    void ShowGUI(const std::string& guiName);
    void ShowGUI(const std::string& guiName, const BaseGUI::Params& pars);
    // Leaves `current` for the named screen: raises OnShowRequested, then,
    // when a screen of that name exists, closes `current` and opens it (with
    // `pars` when given). With no such screen the error is logged and
    // `current` stays open, so the player is never left without a screen.
    // True when the named screen opened.
    bool ShowGUIInstead(BaseGUI& current, const std::string& guiName, const BaseGUI::Params* pars = nullptr);
    // Whether a screen of that name is made or can be made, without making it.
    bool Exists(const std::string& guiName) const;
    void HideGUI(const std::string& guiName);
    // Null when there is no template of that name.
    BaseGUI* GetGUI(const std::string& guiName);
    void HideAllGUI();
    void OnChangeScene();

    // Makes a template reachable as "GUI/" + name; its root must carry a BaseGUI.
    static void RegisterTemplate(const std::string& name, engine::Prefab::Builder builder);

private:
    // GetGUI, logging the missing-template error.
    BaseGUI* FindOrReport(const std::string& guiName);
};

}  // namespace FerroExtension::GUI
