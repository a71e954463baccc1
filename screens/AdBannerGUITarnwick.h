#pragma once
#include "screens/args/AdOverlayGUIArgsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The house network's banner: a strip at the bottom centre over every screen,
// clear of the HUD's corner controls; it never takes a touch, so the joystick
// half and the buttons beneath stay usable.
class AdBannerGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "AdBannerGUI";
    static constexpr int kSortingOrder = 900;  // over the screens, under the loading screen and full-screen ads
    using Args = AdBannerGUIArgsTarnwick;

    engine::Image* picture = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* bodyText = nullptr;

    static Params Sample();
    void Open(const Params* initParams, Callback finish) override;
    static void RegisterTemplate();
};
