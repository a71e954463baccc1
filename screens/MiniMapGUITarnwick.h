#pragma once
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The mini-map: the game controller's top-down mini-map camera (the level's
// picture with the markers of the bots and the player) drawn large in the
// middle of the screen, over a dimmed view of play, with a close button.
// The camera draws only while the screen is open. What the camera sees is set
// up by the controller per level; while the screen is open the level's
// picture is kept fitted to the camera's view (a level loaded meanwhile
// changes the view).
class MiniMapGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "MiniMapGUI";
    static constexpr const char* kCloseButton = "CloseButton";

    engine::Button* backButton = nullptr;  // template part ("CloseButton"); may be null
    engine::Image* mapImage = nullptr;     // template part: shows the camera's texture; may be null

    void SetUp() override;
    // Takes no parameters.
    void Open(const Params* initParams, Callback finish) override;
    void Close(Callback finish) override;
    void OnClickBackButton();
    void LateUpdate() override;

    static void RegisterTemplate();

private:
    void ShowCamera(bool on);
    void FitPicture();
};
