#pragma once
#include <vector>

#include "screens/framework/BaseGUI.h"
#include "screens/args/SettingGUIArgsTarnwick.h"
#include "services/StoreLinkTarnwick.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class MouseSettingsTarnwick;
class SettingButtonTarnwick;
class LanguageSwitchTarnwick;

// One pop-up in two roles. Settings (role 0, from the home screen): the
// switches, the rate button and back to home (or the prize box at three
// keys). Pause (any other role, from play): the switches, back to the game
// and home, which abandons the game and reloads the level; while open the
// game clock stands still and the game is silent, through the audio
// manager's silence, so the stored levels are never zeroed by a pause.
// Every press acts at most once a frame and never while the screen closes.
class SettingGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "SettingGUI";
    static constexpr const char* kSettingTitle = "设置";
    static constexpr const char* kPauseTitle = "暂停";
    using Args = SettingGUIArgsTarnwick;

    // Template parts, in declaration order; each may be null.
    engine::Button* rateUsButon = nullptr;
    engine::Button* restorePurchaseButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Text* settingText = nullptr;
    int type = Args::kSettingsRole;
    std::vector<SettingButtonTarnwick*> switches;
    MouseSettingsTarnwick* mouseSettings = nullptr;  // the mouse-look row; may be null
    LanguageSwitchTarnwick* languageSwitch = nullptr;  // may be null
    // Opens the store page; empty: the rate button only logs that it cannot.
    StoreLinkTarnwick::OpenStorePage openStorePage;

    // The settings role (the pause role is shown by the pause button in play).
    static Params Sample() { return Args{Args::kSettingsRole}.Write(); }

    bool IsPauseRole() const { return type != Args::kSettingsRole; }

    void SetUp() override;
    void OnEnable() override;
    void Open(const Params* initParams, Callback finish) override;
    void Close(Callback finish) override;

    void OnClickBackButton();
    void Back();
    void OpenHome();
    void OnClickHomeButton();
    void OnClickRateButton();
    void OnClickRestorePurchaseButton() {}

    // The template; `openStorePage` goes to every copy (may be empty).
    static void RegisterTemplate();
    static void RegisterTemplate(StoreLinkTarnwick::OpenStorePage openStorePage);

private:
    bool AcceptPress();
    long lastPressFrame_ = -1;
    bool silenced_ = false;  // this open silenced the game and stopped its clock
};
